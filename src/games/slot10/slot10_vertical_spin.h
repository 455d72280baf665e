#pragma once

#include "framework/sound/sfx_audio_clip_info.h"
#include "slot/engine/reels/vertical_spin.h"

namespace lumora {

// A reel that can sit a spin out, run past its stop, and roll backwards once it is at rest.
class Slot10_VerticalSpin final : public VerticalSpin {
 public:
  void Bind(Binder& b) override;
  void Init() override;
  void StartSpin() override;

  // The reel does not move in the next spin.
  void SetReelStickyOnce() { m_StickReel = true; }
  bool IsReelStickyOnce() const { return m_StickReel; }
  // The reel runs on until only the top of its result is left in view. Ignored while it is idle.
  void SetSpinOverOnce();
  bool IsOverSpinOnce() const { return m_OverSpin; }

  // Brings back the result that the reel ran past, if it did.
  Routine RewindOverSpinReel();
  // Rolls the rewind symbol into every row.
  Routine RewindFreespinReel();
  float GetRewindDelay() const { return m_rewindDelay; }

 private:
  Steps GetSteps() const override {
    return {.landInOneMove = true, .raiseNudgeEvents = false, .forcedStopReleasesNudge = false};
  }
  Routine ReadyState() override;
  int TargetStripIndex() const override;
  void ShowLandedSymbols() override;

  int OverSpinRows() const;
  Routine RollBack(int rows, float duration, Curve curve);

  float m_WildRewindDuration = 0;
  Curve m_WildRewindCurve;
  SFXAudioClipInfo WildRewindSFX;
  float m_rewindDelay = 0;  // From the start of this reel's free-spin rewind to the next one's.
  int m_RewindSymbolID = 0;
  float m_FreespinRewindDuration = 0;
  Curve m_FreespinRewindCurve;

  bool m_StickReel = false;
  bool m_OverSpin = false;
};

}  // namespace lumora
