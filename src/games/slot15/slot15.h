#pragma once

#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/board/landing_cue.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {

class Skeleton;
class Slot15_InstantWinCoinHUD;
class Slot15_JackpotHUD;
class Text;

// Aurora Ice Hoard: six gems or more in one spin win one of five jackpots, which take the place of
// the win display; snowflakes on reels 1, 3 and 5 start free spins, where each win is shown halved
// and then doubled.
class Slot15 : public VeskSlotMachine {
 public:
  // The fewest gems that win a jackpot.
  static constexpr int kLeastJackpotBucks = 6;

  void Bind(Binder& b) override;

  // Bound to the anticipation effect's `onStartReelAcc`.
  void OnStartReelAccHandler(int reelIndex);
  // The amount of the spin's last jackpot pay, which also sets `_jackpotBucks`; 0 for none.
  Coins GetJackpotCoin();
  // Tells the sound service of the reel, spin and snowflake sounds.
  void AddCachedAllSound();

  Routine OpenJackpotPopup(Coins coins) override;
  // The spin sounds end, and the spins left show, before the start popup.
  Routine OpenFreeGamePopup() override;
  // The count of spins left is cleared before the result popup.
  Routine OpenFreespinsResultPopup() override;
  using SlotMachine::OpenFreespinsResultPopup;

  using VeskSlotMachine::StopSpin;
  // A stop in free spins stops the reels, but never shortens a win display.
  void StopSpin(bool forceStop) override;

 protected:
  void OnSlotMachineEnter() override;
  void HandlingReentryFreespins() override;

  Routine SpinState() override;
  ReelStrips OnSpinHandler(int reelIndex, ReelStrips reelStrips) override;
  RunPopups GetRunPopups() const override;
  void OnRunPopupClosed(RunPopupKind kind) override;

  Routine ResultState() override;
  Routine HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) override;
  Routine PlayWinSFXCoroutine() override;
  // After a jackpot that came with line wins, the box counts to the whole win before the credit.
  virtual Routine ReportJackpotSpinWin(SpinResult result);

 private:
  void StopSpinSounds();
  void ShowFreeSpinsLeft();
  bool IsJackpotSpin(Coins jackpot) const {
    return jackpot != 0 && _jackpotBucks >= kLeastJackpotBucks;
  }

  Ref<Slot15_JackpotHUD> jackpotHUD;
  Ref<Node> freeSpinInfo;
  Ref<Text> freeSpinCount;
  Ref<Skeleton> jakcpotIntro;
  Ref<Slot15_InstantWinCoinHUD> instantWinCoinHUD;

  int _jackpotBucks = 0;  // The gems of the spin's jackpot pay.
  // Snowflakes light in a run from reel 1, on every second reel.
  LandingCue m_scatters;
};

// The high-roller edition credits a jackpot spin as soon as its paylines are cleared.
class Slot1015 final : public Slot15 {
 protected:
  Routine ReportJackpotSpinWin(SpinResult result) override;
};

}  // namespace lumora
