#pragma once

#include <vector>

#include "slot/app/machines/vesk_slot_machine.h"

namespace lumora {

class Slot39_InstantWinCoinHUD;
class Slot39_WheelPopup;
class Text;

// Lantern Festival: lanterns pay anywhere, shown as a second step after the line wins, and from
// four on the next reel waits 2 s longer. Lanterns start free spins; a free spin that shows six
// or more lights the wheel of twelve prizes, which lands on the prizes that the server names.
// Ten or more lanterns with a big win are a jackpot.
class Slot39 final : public VeskSlotMachine {
 public:
  static constexpr int kScatterId = 128;  // As the scatter count reads the result.
  static constexpr float REELACCELDELAYTIME = 2;
  static constexpr int kLeastJackpotScatters = 10;
  static constexpr int kLeastWheelScatters = 6;

  void Bind(Binder& b) override;

  // Bound to the anticipation: the anticipation sound starts again.
  void OnStartReelAccHandler();

  // The lanterns among the result's symbols.
  int getScaaterCnt() const;
  // The last scatter pay of the spin that is not 0.
  Coins getMulWinCoin() const;
  void SetWinDuration(bool isMul);

  using SlotMachine::Spin;
  void Spin(SpinOptions options) override;

  Coins winCoins = 0;
  Coins oriWinCoins = 0;
  Coins mulWinCoins = 0;

 protected:
  void OnSlotMachineEnter() override;
  void HandlingReentryFreespins() override;
  void SetFreespins(bool active, int cnt, int totalCnt) override;

  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  void OnReelEndHandler(int reelIndex, Reel& reel) override;

  Routine ResultState() override;
  Routine HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) override;
  Routine MultiplySymbolsCoroutine(SpinResult spinData) override;

  Routine ShowScatterSymbols() override;
  void RestoreSymbolsAfterFreeSpins() override;
  Routine OpenFreeGamePopup() override;
  RunPopups GetRunPopups() const override;
  void OnRunPopupClosed(RunPopupKind kind) override;

 private:
  void showAceel(int reelIndex);
  Routine ShowFreeScatterSymbols();
  Routine LightScatters(SymbolState state, bool withSound);
  Routine WheelCoroutine(SpinResult result);
  Routine PlayWheel(SpinResult result);
  void ShowFreeSpinPanel(bool isFreeSpin);
  void WritePrize(int64_t multiplier);

  Ref<Slot39_WheelPopup> m_Wheel;
  Ref<Node> normalBG;
  Ref<Node> freeSpinBG;
  Ref<Text> spinText;     // "Spin" under `freeSpinBG`.
  Ref<Text> scatterText;  // "Scatter" under `freeSpinBG`.
  Ref<Node> jackpotHud;
  std::vector<Ref<Node>> reelAceel;
  Ref<Slot39_InstantWinCoinHUD> winCoinHud;
  bool m_isWheelDone = false;
};

}  // namespace lumora
