#pragma once

#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/board/landing_cue.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {

class Text;

// Anchor Bay: scatters bring free spins, and more of them in a run bring 5, 8, 15 or 20 more
// by the reels they land on, as the game counts them. In the run the wilds on a win flare up one
// by one. A panel above the reels greets the player, tells the bet multiplier and shows the pay
// on show: its symbol, its reels and its amount before multipliers.
class Slot30 : public VeskSlotMachine {
 public:
  // This and every id above: the run's own wilds, which a win plays out. The data file calls the
  // base game's wild below it a wild too.
  static constexpr int FIRST_WILD_SYMBOL_INDEX = 8192;

  static constexpr float kWildPlayOutSeconds = 2;
  static constexpr float kPopupStartPause = 2;
  static constexpr float kPopupStartSettle = 0.2f;

  void Bind(Binder& b) override;

  Routine OpenFreeGamePopup() override;
  Routine OpenExtraPopup() override;

  // The award of a retrigger by the reels that showed a scatter: 2 to 5 reels give 5, 8, 15 or 20
  // spins; any other count is left as it is.
  static int ExtraSpinsAward(int reelsWithScatter);
  // "(x3)" and the like, where a multiplier changed the pay.
  static std::string PayInfoText(Coins pay, Coins oriPay);
  static bool isExistsNormalPayline(const SpinResult& result);

  void showMiniSymbol(int SymID);
  void showPayInfo(bool show);

  int nScatterCnt = 0;         // Scatters seen in this spin.
  int nExtraFreespinsCnt = 0;  // Reels of this spin with a scatter, and then their award.

 protected:
  void OnSlotMachineEnter() override;

  Routine SpinState() override;
  void PlaySpinSFX() override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  void OnReelEndHandler(int reelIndex, Reel& reel) override;

  RunPopups GetRunPopups() const override;

  Routine ResultState() override;
  void PlayWinAndStopSFXSequence() override;
  void OnReplayTurn(const PaylineHitInfo& pay, bool isFirstRound) override;
  void OnReplayPayHit(const PaylineHitInfo& pay) override;
  void PlayScatterHitSFX() override;
  void LoadSymbols() override;

 private:
  Routine PlayOutWilds(SpinResult result);
  // Scatters that pay off the lines alone: lit, and the amount shown, for the win duration.
  Routine ShowScatterWin(SpinResult result);
  bool IsRunSpin() const { return model->isFreeSpin.Get() && !model->isFreeSpinStart.Get(); }

  Ref<Node> symsPayInfo;
  Ref<Text> txtStatus;
  Ref<Text> txtPayInfo1;
  Ref<Text> txtPayInfo2;
  Ref<Text> txtPayInfo3;
  int m_scatter = 0;  // The data file's scatter.
  bool bMsgTurn = false;
  bool bSpinOn = false;

  // In the base game scatters light on the first three reels, on the fourth from the second and on
  // the fifth from the third; in a run on the first four, and on the fifth from the second. It is
  // driven here, since `nScatterCnt` follows it reel by reel.
  LandingCue m_scatters;
};

}  // namespace lumora
