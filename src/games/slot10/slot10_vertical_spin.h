#pragma once

#include "framework/sound/sfx_audio_clip_info.h"
#include "slot/kit/reels/hold_or_overrun_spin.h"

namespace lumora {

// A reel that can sit a spin out, run past its stop, and roll backwards once it is at rest.
class Slot10_VerticalSpin final : public HoldOrOverrunSpin {
 public:
  void Bind(Binder& b) override;

  // Brings back the result that the reel ran past, if it did.
  Routine RewindOverSpinReel();
  // Rolls the rewind symbol into every row.
  Routine RewindFreespinReel();
  float GetRewindDelay() const { return m_rewindDelay; }

 private:
  Steps GetSteps() const override {
    return {.landInOneMove = true, .raiseNudgeEvents = false, .forcedStopReleasesNudge = false};
  }
  void ShowLandedSymbols() override;

  Routine RollBack(int rows, float duration, Curve curve);

  float m_WildRewindDuration = 0;
  Curve m_WildRewindCurve;
  SFXAudioClipInfo WildRewindSFX;
  float m_rewindDelay = 0;  // From the start of this reel's free-spin rewind to the next one's.
  int m_RewindSymbolID = 0;
  float m_FreespinRewindDuration = 0;
  Curve m_FreespinRewindCurve;
};

}  // namespace lumora
