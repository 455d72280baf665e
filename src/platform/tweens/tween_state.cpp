#include "platform/tweens/tween_state.h"

#include <algorithm>
#include <utility>

namespace lumora::detail {
namespace {

// Thirty frames of a sixtieth of a second make half a second, whatever the rounding.
constexpr double kTolerance = 1e-5;

}  // namespace

void TweenState::Begin() {
  if (!std::exchange(begun, true)) motion->Begin();
}

// Any callback may end the tween, hence the checks between the steps.
void TweenState::Seek(double seconds) {
  if (!IsRunning()) return;
  if (seconds < delay - kTolerance) return Rewind();

  const bool ends = !IsEndless() && seconds >= TotalSeconds() - kTolerance;
  if (std::exchange(atEnd, ends) && ends) return;

  if (!std::exchange(started, true)) {
    onStart();
    if (!IsRunning()) return;
    Begin();
  }

  const double laps = duration > 0 && !ends ? std::max(seconds - delay, 0.0) / duration : 0;
  const int64_t newLap = ends ? loops - 1 : static_cast<int64_t>(laps);
  const auto fraction = ends || duration <= 0 ? 1 : static_cast<float>(laps - double(newLap));
  if (const int64_t oldLap = std::exchange(lap, newLap); newLap > oldLap) {
    motion->Apply(ProgressAt(oldLap, 1));
    if (IsRunning() && loopStyle == LoopStyle::Restart) motion->Rewind();
  }

  if (IsRunning()) motion->Apply(ProgressAt(lap, fraction));
  if (IsRunning()) onUpdate();
  if (!ends || !IsRunning()) return;
  if (!inSequence) End();
  onComplete();
}

void TweenState::Rewind() {
  if (!IsRunning() || !started) return;
  started = atEnd = false;
  lap = 0;
  motion->Rewind();
}

void TweenState::Complete() {
  if (!IsEndless()) Seek(TotalSeconds());
  // One that is at its end already is being completed further up the stack.
  if (IsEndless() || inSequence) End();
}

void TweenState::End() {
  if (!std::exchange(ended, true)) motion->End();
}

float TweenState::ProgressAt(int64_t inLap, float fraction) const {
  if (loopStyle == LoopStyle::Yoyo && inLap % 2 == 1) fraction = 1 - fraction;
  return fraction <= 0 || fraction >= 1 ? fraction : curve.Evaluate(fraction);
}

}  // namespace lumora::detail
