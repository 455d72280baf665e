#pragma once

#include "platform/events/event.h"
#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/board/landing_cue.h"
#include "slot/kit/popups/common_freespin_result_popup.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {

class Skeleton;
class Slot23_VerticalSpin;

// Tidewater Treasury: three reels of line pays, and a fourth reel behind a golden window that
// spins only when the others have won. Its lowest row brings a multiplier for the pays that run
// into it. A pearl chest on the top row may bring the progressive jackpot, whose popups follow
// the win only when it is a big one.
class Slot23 : public VeskSlotMachine {
 public:
  static constexpr int EXTRA_REEL = 3;

  Slot23() : VeskSlotMachine(kBriefWinDisplay) {}

  void Bind(Binder& b) override;
  void Init(BaseSlotModel& slotModel, ISlotHandler& handler,
            const Ref<ISlotUiHandler>& uiHandler) override;

  using SlotMachine::Spin;
  void Spin(SpinOptions options) override;

  // Bound to the end of the last regular reel, and of the extra reel.
  void onCompleteLastReel();
  void onCompleteExtraReel();

  void ResetAllAnimations();
  void PlayWinAnimations();
  void PlayReelEdgeAnimation();
  void StopReelEdgeAnimation();
  void PlayExtraReelEdgeAnimation();
  void StopExtraReelEdgeAnimation();
  // No step of the game starts it; the template may.
  void PlayJackpotBoarderAnimation();
  void StopJackpotBoarderAnimation();

 protected:
  void OnSlotMachineEnter() override;
  void InitExtraReel();

  ReelStrips OnSpinHandler(int reelIndex, ReelStrips reelStrips) override;
  void PlaySpinSFX() override;

  Routine ResultState() override;
  WinTiming WinTimingFor() const override;
  Routine HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) override;
  void DoSkipHitAllSymbols() override;
  Routine MultiplySymbolsCoroutine(SpinResult spinData) override;
  Extras MultiplierGridOf(const SpinResult& result) const override;
  void ShowMultiplier(const MultiplyData& data, WinAmounts& amounts) override;
  void PlayMultiplySFX() override;
  Routine WinPopupCoroutine(Coins winCoins) override;
  // A run ends with the kit's common result popup.
  RunPopups GetRunPopups() const override { return {.result = kCommonFreespinResultPopup}; }

 private:
  static constexpr float kExtraSpinSeconds = 1.5f;
  static constexpr float kLongerWinCount = 0.5f;  // For a win that counts on the reels.
  static constexpr float kJackpotPause = 0.5f;
  static constexpr int kJackpotRow = 2;       // From the bottom: the top row.
  static constexpr int kMultiplierExtra = 2;  // The multiplier's symbol, in `extras`.
  static constexpr int kMultiplierCell = 11;  // The extra reel's lowest row.

  static bool IsMultiplied(const SpinResult& result) {
    return result.totalWinCoin != result.totalOriWinCoin;
  }
  bool IsJackpot() const { return m_CurrentSpinResult && m_CurrentSpinResult->jackpot > 0; }
  // The reel edge and the red backing behind it blink together.
  void OnUpdateReelEdge();
  Routine startExtraSpinRoutine();
  Routine MultiplierSound();
  Routine PlayBigwinHitSFXCoroutine();

  Ref<Skeleton> _animReelEdge;
  Ref<Skeleton> _animExtraReelEdge;
  Ref<Skeleton> _animJackpotBoader;
  Ref<Node> _goldenWindowForReelExtra;
  Ref<Node> _BGred;
  Ref<Slot23_VerticalSpin> _extraReelSpin;
  float _reelEdgeElapsedTime = 1;
  float _slot23winDurationTime = 1;

  Subscription m_reelEdgeUpdates;
  LandingCue m_jackpotLanding;
};

// The high-roller edition, which plays as the game does.
class Slot1023 final : public Slot23 {};

}  // namespace lumora
