#pragma once

#include "games/slot10/slot10_top_display.h"
#include "slot/app/machines/step_skip_slot_machine.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {

class Slot10_VerticalSpin;

// Clockwork Rewind: wilds hold their reels for a respin, which their number multiplies, and
// scatters on the middle reels start free spins. Reels roll backwards onto a column of wilds, and
// into the free spins.
class Slot10 final : public StepSkipSlotMachine {
 public:
  using DISPLAY_MODE = Slot10_TopDisplay::DISPLAY_MODE;

  Slot10() : StepSkipSlotMachine(kBriefWinDisplay, WinDisplay::HitsOnly) {}
  void Bind(Binder& b) override;

  // One of the ordinary symbols below the highest.
  static int GetRandomSymbol();
  // The reel of each such symbol in the model's result; empty without a result.
  std::vector<int> GetSymbolCount(int symbol) const;

  bool IsFreeSpin() const { return Phase().IsFreeSpin(); }
  bool IsRespin() const { return Phase().IsRespin(); }
  bool IsNormalSpin() const { return !IsFreeSpin() && !IsRespin(); }

  Routine OpenRespinPopup() override;
  Routine OpenFreeGamePopup() override;
  Routine OpenExtraPopup() override;

 private:
  static constexpr int kEveryReel = -1;

  void OnSlotMachineEnter() override;
  Routine EnterState() override;
  void HandlingReentryFreespins() override;
  void HandlingReentryRespin() override;

  // ---- The spin

  Routine SpinState() override;
  void PlaySpinSFX() override;
  void SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) override;
  ReelStrips OnSpinHandler(int reelIndex, ReelStrips reelStrips) override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  void OnReelEndHandler(int reelIndex, Reel& reel) override;
  void LightLandedSymbol(Symbol& symbol, std::string_view sound);
  // Puts out the scatters on the middle reels before this one.
  void DismissScatters(int reelIndex);
  void OnLastReelEnd();

  // ---- The result

  Routine ResultState() override;
  WinAmounts WinAmountsOf(const SpinResult& result) const override;
  Routine RewindOverSpinReel();
  // The pays replayed behind a big-win popup stop with it, and leave the symbols as they were.
  void StopBigwinLoopHitSymbolsAndDrawPaylines() override;
  bool KeepsBigWinLoop() const override { return false; }
  Routine PayWin(SpinResult result);

  // ---- Respins

  Routine RespinCoroutine(SpinResult spinData) override;
  void ShowWildCount(DISPLAY_MODE mode);
  // Highlights and holds the reels of `m_RespinMultiplier`, or none.
  void SetWildReel(bool on);
  void SetOffWaitReel(int reelIndex);

  // ---- Free spins

  Routine FreespinCoroutine(SpinResult spinData) override;
  RunPopups GetRunPopups() const override;
  void BeginFreeGamePopup();
  Routine RewindFreespinReel();
  void SetFreespins(bool active, int cnt, int totalCnt) override;
  void OnChangeMode(const std::string& mode) override;
  void LoadSymbols() override;

  int LastReel() const { return m_ReelController->GetCount() - 1; }
  bool IsMiddleReel(int reelIndex) const { return reelIndex > 0 && reelIndex < LastReel(); }

  Ref<Slot10_TopDisplay> m_TopDisplay;
  Ref<Node> m_FreeSpinReelBG;
  Ref<Skeleton> m_RespinFX;
  SharedList<Ref<Node>> m_WildWaitReels;  // By reel, as is the next.
  SharedList<Ref<Slot10_VerticalSpin>> m_VerticalSpins;

  SFXAudioClipInfo m_SpinSFX;  // The two that were drawn for this spin.
  SFXAudioClipInfo m_StartSFX;

  int m_wild = 0;  // The data file's wild.
  bool m_bCompleteEntry = false;
  std::vector<int> m_RespinMultiplier;  // The reel of each wild; their number is the multiplier.
  int m_ScatterReelCount = 0;           // Middle reels in a row, from the first, with a scatter.
  bool m_AppearWild = false;
  bool m_hasLastReelEnded = false;
  Coins Slot10_totwin = 0;  // What the run had won before the last answer.
};

}  // namespace lumora
