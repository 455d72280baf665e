#pragma once

#include <string>
#include <vector>

#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/board/landing_cue.h"

namespace lumora {

class Image;
class Skeleton;

// Neon Nights: a neon sign that glows while the reels rest, a row of lights on the left that steps
// on with every spin and a row on the right that stands for the size of the last win, scatters
// that light only in an unbroken run from the first reel, and a jackpot told first by the common
// coin-up and then by the game's own popup.
class Slot49 final : public VeskSlotMachine {
 public:
  static constexpr char SLOT_JACKPOT_POPUP_ID[] = "Slot49_JackpotPopup";
  static constexpr char SLOT_FREESPIN_POPUP_ID[] = "Slot49_FreespinPopup";
  static constexpr char SLOT_FREESPIN_EXTRA_POPUP_ID[] = "Slot49_FreespinExtraPopup";
  static constexpr char SLOT_FREESPIN_RESULT_POPUP_ID[] = "Slot49_FreespinResultPopup";
  static constexpr char EVT_SET_RIGHT_ROLLING[] = "evtSetRightRolling";

  void Bind(Binder& b) override;

  // Every paytable button of the screen opens the game's paytable, the neon sign put out.
  void InitPaytableButton();
  void SetActiveNeonSign(bool on);
  void SetLeftRoling();
  void SetRightRolling();
  void AnimateSetRightRolling() { SetRightRolling(); }
  // The tier of the right lights that a win stands for, kept for the next `SetRightRolling`.
  void SetRightRollingIndex(Coins win);
  int RightRollingIndex() const { return _rightRollingIdx; }
  // 4 from 30 total bets, 3 from 10, 2 for any win or a start of free spins, else 1.
  static int WinTierOf(Coins win, Coins totalBet, bool isFreeSpinStart);

  using VeskSlotMachine::StopSpin;
  void StopSpin(bool forceStop) override;

  Routine OpenJackpotPopup(Coins coins) override;
  Routine OpenExtraPopup() override;
  Routine OpenFreeGamePopup() override;

 protected:
  void OnSlotMachineEnter() override;
  void OnSlotMachineExit() override;
  Routine SpinState() override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  Routine ResultState() override;
  Routine HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) override;
  Routine FreeSpinsResultPopupCoroutine(Coins winCoins) override;
  void PlaySpinSFX() override;

 private:
  using VeskSlotMachine::PlayStopSFX;
  void PlayStopSFX(int reelIndex);
  void PlaySkipSpinSFX();
  void OpenPaytable();
  void FadeLight(const std::vector<Ref<Image>>& lights, int from, int to);

  std::vector<Ref<Image>> _leftRolling;
  std::vector<Ref<Image>> _rightRolling;
  Ref<Skeleton> _aniPopupBG;
  int _oldLeftRollingIdx = 0;
  int _oldRightRollingIdx = 0;
  int _rightRollingIdx = 0;
  bool _playStopSFX = false;
  bool _playSkipSFX = false;
  LandingCue m_scatters;
};

}  // namespace lumora
