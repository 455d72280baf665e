#pragma once

#include "platform/tweens/curve.h"
#include "slot/app/screen/slot_ui_module.h"
#include "slot/engine/reels/reel_controller.h"
#include "slot/engine/reels/reel_strips_helper.h"
#include "slot/engine/reels/vertical_spin.h"

namespace lumora {

class Skeleton;

// The Skyhall's reel spin: the speed eases from the spin speed towards `m_EndSpeed` along
// `m_ReduceCurve`, the search for the stop goes on at the last speed, and the overshoot past the
// stop line takes three times as long as the engine's.
class Slot67_SKHVerticalSpin final : public VerticalSpin {
 public:
  static constexpr float kOvershootStretch = 3;

  void Bind(Binder& b) override;

  float m_ReduceDuration = 1;
  float m_EndSpeed = 15;
  Curve m_ReduceCurve = Ease::Linear;

  // The speed moves on by the curve's rise since the spin began, so it starts at the spin speed
  // whatever value the curve starts from. A stop asked for before the first frame of the spin
  // searches at the full speed, never at none.
  float FullSpinSpeed(float elapsed) const override;

 protected:
  Routine Land(Landing landing) override;
};

// The prize game over the reels when free games start or grow: a main reel of free-game counts,
// jackpots and bonus tiers, and a multiplier reel that stays locked unless a bonus tier was hit.
// The server has chosen each stop; the machine's routine drives it hit by hit and reads `Status`.
class Slot67_Skyhall final : public SlotUIModule {
 public:
  enum class STATUS { READY = 0, SPIN_REEL = 1, SPIN_END = 2, SPIN_SUBREEL = 3, SPIN_SUBEND = 4 };
  static constexpr char kMode[] = "skyhall";

  void Bind(Binder& b) override;
  void OnInitSlotUI(SlotUI& slotUI) override;

  void InitReel();
  void StartMinigame();
  void SetReady() { Status = STATUS::READY; }
  void SetReelStrip(int stopIndx);
  void SetSubReelStrip(int stopIndx);
  void StartSpin();
  void OnSpin() { StartSpin(); }
  void StartSubSpin();
  void SpinEnd();
  void SpinSubEnd();
  void HitWinBox(bool bMain, bool bSub);
  void SubReelLock(bool bLock);
  void HitSymbol(bool bMain, bool bSub);
  void ResetSymbol(bool bMain, bool bSub);
  void OnSlowdownEnd();
  // The controller's end of a reel: the main reel's rest is `SpinEnd`, the multiplier's
  // `SpinSubEnd`.
  void OnEnd(int reelIndex);

  STATUS Status = STATUS::READY;
  Ref<ReelController> reelController;
  Ref<Node> BG;
  Ref<Reel> reel_0;
  Ref<Reel> reel_1;
  Ref<Skeleton> reel_0_WinFX;
  Ref<Skeleton> reel_1_WinFX;
  Ref<Node> reel_0_SpinFX;
  Ref<Node> reel_1_SpinFX;
  Ref<Skeleton> reel_1_LockFX;

  const ReelStripsHelper& reelStripsHelper() const { return m_ReelStripsHelper; }

 private:
  Routine SpinReel(Ref<Reel> reel, Ref<Node> effect, int reelIndex, STATUS spinning);
  void LoadStop(const Ref<Reel>& reel, int reelIndex, int symbol);
  static void MarkShown(Reel& reel);

  ReelStripsHelper m_ReelStripsHelper;
};

}  // namespace lumora
