#pragma once

#include <string>
#include <vector>

#include "slot/kit/board/landing_cue.h"
#include "slot/kit/runs/coin_up_jackpot_machine.h"

namespace lumora {

class Slot42_TopDisplay;

// Paper Lantern Bazaar: every lantern that lands is given one of the answer's multipliers, and
// the lanterns open one by one, reel by reel, before the win is shown. A jackpot counts its coins
// up before its own popup. Scatters start free spins, whose spins left the sign above the reels
// counts; the reels ring with one set of stops and then the other.
class Slot42 final : public CoinUpJackpotMachine {
 public:
  static constexpr int ALLMULTI_SYMBOL_INDEX = 0x4000;
  // The look of a lantern that opens to ×3; every other multiplier has the first.
  static constexpr int64_t kMultiplierOfSecondLook = 3;

  static constexpr char SLOT_FREESPINS_POPUP_ID[] = "Slot42FreespinsPopup";
  static constexpr char SLOT_FREESPINSRESULT_POPUP_ID[] = "Slot42FreespinsResultPopup";
  static constexpr char SLOT_JACKPOT_POPUP_ID[] = "Slot42JackpotPopup";

  Slot42();
  void Bind(Binder& b) override;

  bool stop0SFX() const { return Stop0SFX; }

  using SlotMachine::HitSymbols;
  // Every lantern on show opens with its own look, in the list or not; the other symbols are
  // marked by the list.
  void HitSymbols(const RowsByReel& hitIndexList, bool showHighlightSymbols = true,
                  int stateIndex = 0, int otherIndex = 0,
                  bool ignoreStickySymbols = false) override;

 protected:
  void OnSlotMachineEnter() override;
  void OnSlotMachineExit() override;
  void OnChangeMode(const std::string& mode) override;

  void PlaySpinSFX() override;
  ReelStrips OnSpinHandler(int reelIndex, ReelStrips reelStrips) override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;

  Routine ResultState() override;
  JackpotStyle GetJackpotStyle() const override;
  // The game's own popup, wherever the jackpot's popup is asked for.
  Routine OpenJackpotPopup(Coins winCoins) override;
  // The lanterns open reel by reel, from the bottom row up, a symbol animation apart.
  Routine OpenMultiplySymbols(SpinResult result);

  void SetFreespins(bool active, int cnt, int totalCnt) override;
  RunPopups GetRunPopups() const override;
  void OnRunPopupClosed(RunPopupKind kind) override;
  void LoadSymbols() override;

 private:
  bool StartsFreeSpins() const;

  Ref<Slot42_TopDisplay> TopDisplay;

  SFXAudioClipInfo m_SpinSFX;           // Of the spin under way; none in a run.
  std::vector<int64_t> m_AllMultiList;  // The multipliers still to place, smallest first.
  bool Stop0SFX = true;                 // Which set of reel stops rings; they take turns by result.
  LandingCue m_waitingScatters;
};

}  // namespace lumora
