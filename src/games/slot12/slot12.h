#pragma once

#include "games/slot12/slot12_reel_controller.h"
#include "slot/engine/machine/slot_machine.h"
#include "slot/kit/board/landing_cue.h"
#include "slot/kit/popups/result_rules.h"

namespace lumora {

// Copperdune Quarry: five reels and, under them, a row of five bonus reels of one cell each, which
// light up when a win runs through their column. Dynamite wins free spins, and a jackpot is shown
// by the slot screen's own popup.
//
// Every answer fills both rows: the result's columns for the main reels, and one symbol for each
// bonus reel from `extras`. The bonus strips are the game's own, and every strip of both rows
// comes from the table of the normal mode, in free spins too.
class Slot12 : public SlotMachine {
 public:
  static constexpr int BONUS_SCATTER_SYMBOL_INDEX = 4194304;
  static constexpr int BONUS_BLANK_SYMBOL_INDEX = 4096;
  static constexpr int MAIN_REEL_COUNT = 5;

  static constexpr char JACKPOT_POPUP_ID[] = "JackpotPopup";

  void Bind(Binder& b) override;

  using SlotMachine::Spin;
  // Taken also in the frame in which the game is entered.
  void Spin(SpinOptions options) override;

  const Ref<Slot12_ReelController>& slot12_reelController() const {
    return m_slot12_ReelController;
  }

  Routine OpenExtraPopup() override;
  Routine OpenFreeGamePopup() override;
  // The jackpot's step; the count is not used.
  Routine OpenBucksPopup(int bucks) override;

  void HitSymbols(const RowsByReel& hitIndexList, bool showHighlightSymbols = true,
                  int stateIndex = 0, int otherIndex = 0,
                  bool ignoreStickySymbols = false) override;

  // 1, 2 or 3, by the run's win against the total bet.
  ResultButtons GetResultPopupType() const;

  // The symbol of each bonus reel, as the answer's `extras` give them: none unless there is one
  // for every bonus reel, each a symbol of the game.
  static std::optional<std::vector<int>> BonusSymbolsOf(const Extras& extras, int bonusReelCount,
                                                        const BaseSlotModel& model);

 protected:
  void OnSlotMachineEnter() override;
  Routine SpinState() override;
  Routine ResultState() override;
  // The game asks without a developer's spin.
  void RequestSpin(const SpinDebug& developer, Callback<bool> onCompleteCallback) override;
  void SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) override;
  void OnReelsStarted(ReelFlags reelIndexFlag) override;

  void OnReelSpinHandler(int reelIndex, Reel& reel) override;
  void OnReelSlowdownStartHandler(int reelIndex, Reel& reel) override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  void OnReelEndHandler(int reelIndex, Reel& reel) override;
  void OnForceStopHandler() override;

  RunPopups GetRunPopups() const override;
  void OnRunPopupClosed(RunPopupKind kind) override;
  void LoadSymbols() override;
  void OnChangeMode(const std::string& mode) override;

 private:
  // Both tables with the bonus reels' strips added, in a copy of this visit's own.
  void initReelStrip();
  // The first strips of the bonus reels.
  void InitReels_slot12();
  void SetBonusResultStrips(const std::vector<int>& bonusSymbols);
  void SetBonusSymbolsSpinning();
  Routine reduceScatterSound();
  Routine callHitPayline();
  Routine JackpotStep(SpinResult result);

  Ref<Node> reelBG_freegame;

  Ref<Slot12_ReelController> m_slot12_ReelController;
  ReelStripsHelper m_normalStrips;  // Over this visit's copy of the tables.
  LandingCue m_scatters;
  int nScatterCnt = 0;
  float nAutoCloseTimeForPopup = 30;
};

}  // namespace lumora
