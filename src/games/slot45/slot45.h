#pragma once

#include <string>
#include <vector>

#include "platform/base/color.h"
#include "slot/app/machines/step_skip_slot_machine.h"

namespace lumora {

class Slot45_InstantWinCoinHUD;
class Slot45_TopDisplay;

// Starfall Smithy: wild hammers carry ×2 to ×5, and every winning line through them is multiplied;
// two on one line add up. The win is told first without the multipliers, and then hammer by
// hammer, each adding its share, lighting its lines and ringing its own note, until the final
// amount stands. Falling stars start free spins, whose spins left the banner
// above the reels counts.
class Slot45 final : public StepSkipSlotMachine {
 public:
  static constexpr int MULTI2_SYMBOL_INDEX = 16384;
  static constexpr int MULTI3_SYMBOL_INDEX = 32768;
  static constexpr int MULTI4_SYMBOL_INDEX = 65536;
  static constexpr int MULTI5_SYMBOL_INDEX = 131072;

  static constexpr char SLOT_FREESPINS_POPUP_ID[] = "Slot45FreespinsPopup";
  static constexpr char SLOT_FREESPINSRESULT_POPUP_ID[] = "Slot45FreespinsResultPopup";

  Slot45() : StepSkipSlotMachine(kBriefWinDisplay) {}
  void Bind(Binder& b) override;

  // The multiplier of an id, by the first of its multiplier bits; 0 for none.
  static int MultiplierOf(int symbolId);
  // What each multiplier cell adds to the result's pays, by reel and row from the top: the first
  // multiplier on a line adds its value less one times the line's pay before multipliers, every
  // later one its whole value times it.
  static std::vector<std::vector<Coins>> MultiplierSharesOf(const SpinResult& result, int columns,
                                                            int rows);

 protected:
  void OnSlotMachineEnter() override;
  void OnSlotMachineExit() override;
  void OnChangeMode(const std::string& mode) override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;

  Routine ResultState() override;
  Routine HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) override;
  // The win sound rings for its clip's length.
  WinTiming WinTimingFor() const override;

  void SetFreespins(bool active, int cnt, int totalCnt) override;
  RunPopups GetRunPopups() const override;
  void OnRunPopupClosed(RunPopupKind kind) override;
  void LoadSymbols() override;

 private:
  // The hammers, cell by cell, after the win without them. Tells whether they came to the final
  // amount.
  Routine RevealMultipliers(SpinResult result, Coins shownBase, Coins final, bool big,
                            bool* reachedFinal);
  // Lights the drawn lines whose pays pass through the cell, and sets the others behind them.
  void RecolourPaylines(const SpinResult& result, int reel, int reelRow);
  Routine SetSymbolMultiplyEnd(Ref<Symbol> symbol, float delay);
  void Slot45_ShowInstantMultiflyCoins(Coins coins, int multifly, float duration);
  void Slot45_ShowInstantWinCoins(Coins coins, float duration);

  Ref<Slot45_TopDisplay> TopDisplay;
  Ref<Slot45_InstantWinCoinHUD> InstantWinCoinHUD2;
  Color PayLineColor{1, 1, 1, 1};
  Color PayLineMultiplyColor{1, 0.8f, 0.2f, 1};

  std::vector<std::vector<Coins>> m_lineMultiPayList;  // By reel and row from the top.
};

}  // namespace lumora
