#include "games/slot06/slot6_vertical_spin.h"

#include <algorithm>

#include "platform/animation/skeleton.h"
#include "platform/scene/clock.h"
#include "platform/templates/binder.h"
#include "slot/engine/reels/reel.h"

namespace lumora {
namespace {

constexpr float kShortestStroke = 0.00001f;
constexpr float kBlurredShareOfStroke = 1.0f / 6;
constexpr int kDragCountPerSecond = 2;
// Shares of the steady speed, and the effect's time scale at the whole of it.
constexpr float kSlowestShareWithEffect = 0.05f;
constexpr float kFullEffectSpeed = 2;

}  // namespace

void Slot6_DragSpin::Bind(Binder& b) {
  b.Field("Duration", Duration);
  b.Field("RelativePosY", RelativePosY);
  b.Field("SpinCurve", SpinCurve);
  b.Field("EndCurve", EndCurve);
}

LUMORA_COMPONENT(Slot6_VerticalSpin);

void Slot6_VerticalSpin::Bind(Binder& b) {
  VerticalSpin::Bind(b);
  b.Field("DragSpins", DragSpins);
  b.Field("m_ReelSpinEffect", m_ReelSpinEffect);
}

void Slot6_VerticalSpin::Init() {
  VerticalSpin::Init();
  m_ReelSpinSpeed.SubscribeDistinct(this, &Slot6_VerticalSpin::MatchEffectToSpeed);
}

void Slot6_VerticalSpin::SetDragSpin(int index) {
  if (DragSpins.empty()) return;
  isDragSpin = true;
  curDragSpin = DragSpins[index >= 0 && index < std::ssize(DragSpins) ? index : 0];
}

std::optional<Routine> Slot6_VerticalSpin::NextStroke() {
  if (!isDragSpin) return std::nullopt;
  return Slot6_MoveSymbolsDragRelativeCoroutine(curDragSpin.RelativePosY, curDragSpin.Duration,
                                                curDragSpin.SpinCurve);
}

// It leaves out the curve's last step, so that the reel is still moving when the stroke ends.
Routine Slot6_VerticalSpin::Slot6_MoveSymbolsDragRelativeCoroutine(float dist, float duration,
                                                                   Curve curve) {
  const auto progressAt = [&](float time) { return curve.Evaluate(time / duration); };
  if (duration <= 0) duration = kShortestStroke;
  for (float elapsed = 0;;) {
    const float before = progressAt(elapsed);
    elapsed = std::min(elapsed + Clock::SmoothDelta(), duration);
    lastDragSpinSpeed = (progressAt(elapsed) - before) * dist;
    const bool isBlurred = elapsed < duration * kBlurredShareOfStroke;
    StepSymbols(lastDragSpinSpeed, isBlurred ? SymbolState::SPIN : SymbolState::NORMAL,
                GetSubIndex(SymbolState::NORMAL));
    if (elapsed + Clock::SmoothDelta() >= duration || m_IsForceStop) co_return;
    co_await NextFrame();
  }
}

void Slot6_VerticalSpin::BeginSlowdown() {
  if (!isDragSpin) return;
  if (m_IsForceStop) VerticalSpin::BeginSlowdown();
  m_dragCount = kDragCountPerSecond * static_cast<int>(curDragSpin.Duration);
}

// In a drag spin, only the search for the target scrolls.
int Slot6_VerticalSpin::Scroll(float speed, int subIndex) {
  if (!isDragSpin) return VerticalSpin::Scroll(speed, subIndex);
  if (m_IsForceStop) {
    const int swapped = VerticalSpin::Scroll(speed, subIndex);
    if (m_dragCount <= 0) return swapped;
    m_dragCount -= swapped;
    return 0;
  }
  // After no stroke at all, or one that ended at rest, the target would never come in.
  if (lastDragSpinSpeed * speed <= 0) return VerticalSpin::Scroll(speed, subIndex);
  MoveSymbols(lastDragSpinSpeed);
  return SwapSymbols(m_GlobalDir, SymbolState::SPIN, subIndex);
}

Routine Slot6_VerticalSpin::Land(Landing landing) {
  if (!isDragSpin || m_IsForceStop) return VerticalSpin::Land(landing);
  // Half a stroke takes the place of the usual slowdown time.
  landing.duration += curDragSpin.Duration / 2 - m_SlowdownSpinDuration;
  return ApproachAndOvershoot(landing, curDragSpin.EndCurve);
}

Routine Slot6_VerticalSpin::EndState() {
  co_await Inline(VerticalSpin::EndState());
  isDragSpin = false;
}

void Slot6_VerticalSpin::MoveSymbols(float step) {
  VerticalSpin::MoveSymbols(step);
  m_ReelSpinSpeed.Set(step);
}

void Slot6_VerticalSpin::MatchEffectToSpeed(float step) {
  if (!m_ReelSpinEffect) return;
  const float steadyStep = CalcSpinSpeed(m_GlobalDir) * Clock::SmoothDelta();
  const float share = steadyStep == 0 ? 0 : std::min(step / steadyStep, 1.0f);
  m_ReelSpinEffect->timeScale = share < kSlowestShareWithEffect ? 0 : kFullEffectSpeed * share;
}

}  // namespace lumora
