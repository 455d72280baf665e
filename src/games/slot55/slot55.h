#pragma once

#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/displays/bucks_jackpot.h"

namespace lumora {

class Slot55_FreespinHUD;
class Slot55_JackpotHUD;
class Slot55_LightHUD;

// Marigold Souk: a ladder of five jackpots for 5 to 9 bucks on one pay, the pay with the most
// bucks taking its rung, and two lanterns beside the reels that glow at every win, burn through a
// jackpot and flicker as free spins start.
class Slot55 final : public VeskSlotMachine {
 public:
  void Bind(Binder& b) override;

  // Whether the result's largest bucks count wins a rung; remembered for the result.
  bool IsJackpot(const SpinResult& spinData);
  using VeskSlotMachine::OpenBucksPopup;
  Routine OpenBucksPopup(int bucks, Coins coin);

 protected:
  void OnSlotMachineEnter() override;

  Routine SpinState() override;
  Routine ResultState() override;
  Routine BucksCoroutine(SpinResult spinData) override;

  void HitSymbols(const RowsByReel& hitIndexList, bool showHighlightSymbols = true,
                  int stateIndex = 0, int otherIndex = 0,
                  bool ignoreStickySymbols = false) override;
  void ResetSymbols(bool hideHighlightSymbols) override;
  void DrawPaylinesAll() override;
  bool PassesOverInReplay(const PaylineHitInfo& /*pay*/, bool /*ignore*/) const override {
    return false;
  }
  Routine ReplayPay(PaylineHitInfo pay, float delay, bool showHighlightPanel) override;

  Routine StartFreeSpins() override;
  Routine AddFreeSpins() override;
  void RestoreSymbolsAfterFreeSpins() override;
  RunPopups GetRunPopups() const override;
  void OnRunPopupOpening(RunPopupKind kind) override;
  void OnRunPopupClosed(RunPopupKind kind) override;

  void PlaySpinSFX() override;
  void StopSpinSFX() override;
  void PlayWinSFX() override;
  void StopWinSFX() override;
  void PlayBucksSFX() override {}
  void StopBucksSFX() override;

 private:
  void ShowFreeSpinHUD(bool shown);
  void LightUpForFreeSpins();

  Ref<Slot55_FreespinHUD> _freespinHUD;
  Ref<Slot55_JackpotHUD> _jackpotHUD;
  Ref<Slot55_LightHUD> _lightHUD;
  Ref<Node> _title;
  bool _isJackpot = false;
  RoutineHandle _jackpotAniCoroutine;
};

}  // namespace lumora
