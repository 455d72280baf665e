#pragma once

#include <functional>
#include <optional>

#include "platform/base/color.h"
#include "slot/app/machines/step_skip_slot_machine.h"
#include "slot/kit/board/landing_cue.h"
#include "slot/kit/board/scatter_boxes.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {

class LineRenderer;
class Text;

// Lantern Night: scatters and wilds together start free spins. In those the scatters turn wild, and
// pays that are doubled or multiplied by ten are shown in groups.
class Slot5 final : public StepSkipSlotMachine {
 public:
  Slot5() : StepSkipSlotMachine(kBriefWinDisplay) {}
  void Bind(Binder& b) override;
  void Init(BaseSlotModel& slotModel, ISlotHandler& handler,
            const Ref<ISlotUiHandler>& uiHandler) override;

  void HitSymbols(const RowsByReel& hitIndexList, bool showHighlightSymbols, int stateIndex,
                  int otherIndex, bool ignoreStickySymbols) override;

  Routine OpenExtraPopup() override;

  // The reel of each cell of the model's result that holds the id.
  std::vector<int> GetSymbolCount(int symbol) const;

 protected:
  void OnSlotMachineEnter() override;
  void OnSlotMachineExit() override;
  void OnChangeMode(const std::string& mode) override;
  void SetFreespins(bool active, int cnt, int totalCnt) override;

  Routine SpinState() override;
  void PlaySpinSFX() override;
  void OnReelEndHandler(int reelIndex, Reel& reel) override;

  Routine ResultState() override;
  void ResetSymbols(bool hideHighlightSymbols) override;
  void OnReplayTurn(const PaylineHitInfo& pay, bool isFirstRound) override;
  Routine ReplayPay(PaylineHitInfo pay, float delay, bool showHighlightPanel) override;

  RowsByReel ScatterCells() const override;
  Routine ShowScatterSymbols() override;
  void LoadSymbols() override;
  RunPopups GetRunPopups() const override;
  void OnRunPopupClosed(RunPopupKind kind) override;

 private:
  void ShowRemainCount(int count);
  bool IsNormalSpin() const { return !Phase().IsFreeSpin(); }
  // A spin of a run, as against the one that starts it.
  bool IsRunningFreeSpin() const {
    return model->isFreeSpin.Get() && !model->isFreeSpinStart.Get();
  }

  // The result and its displays, in slot5_result.cpp.
  Routine TransScatterSymbol();
  bool IsTurned(const Ref<Symbol>& symbol) const;
  // The distinct multipliers of the pays, from the largest down.
  std::vector<int> GetSpinResultMultiply() const;
  Routine Slot5HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData, std::vector<int> multiply);
  Routine ShowMultiplierGroups(std::vector<int> multiply);
  Routine FreespinHitSymbolsAndDrawPaylines(std::vector<int> multiply);
  Routine StartBigWinLoopHitSymbolsAndDrawPaylines() override;
  // After the last free spin the pays go on behind the run's result.
  bool KeepsBigWinLoop() const override { return model->isFreeSpinEnd.Get(); }
  Routine LightPay(PaylineHitInfo pay, float pause, bool showHighlightPanel);
  void PlayMultiplierSFX(int multiply) const;
  bool ShowsPaylinesOnly() const { return hitSymbolsAllType == ResultHitSymbolsAllType::PAYLINES; }

  Ref<Node> m_FreeSpinReelBG;
  Ref<Node> m_FreeSpinHUD;
  Ref<Text> m_FreeSpinCount;
  Ref<LineRenderer> m_LineObject;
  Color m_BoxColor;

  std::function<bool(int)> m_isScatter;

  Observable<int> m_FreeSpinRemainCount;
  SFXAudioClipInfo m_SpinSFX;  // Each spin picks one of `ReelSpinSFX` and of `ReelStartSFX`.
  SFXAudioClipInfo m_StartSFX;
  LandingCue m_waitingSymbols;  // Wilds and scatters in an unbroken run from the second reel.
  std::vector<Ref<Symbol>> m_TransScatterSymbols;
  std::optional<ScatterBoxes> m_scatterBoxes;  // From entering to leaving.

  float Slot5_MultiWinDurationTime = 0;  // How long the present win counts.
  bool m_IsFreespinMultiply = false;
  bool m_isFirstReplay = false;
  RoutineHandle m_FreespinHitSymbolsAndDrawPaylinesCoroutine;
};

}  // namespace lumora
