/*
 * Keeps the running tweens, advances them once a frame, and implements the handles that control
 * them. `StartTween` gives a new state to the `RunningTweens` service, which owns it, while a
 * `Tween` holds only a weak pointer. Settings and controls go through `IfRunning`, so they have no
 * effect after the end. Ended tweens stay in the list until the sweep at the end of `Advance`.
 */
#include "platform/tweens/tween.h"

#include <algorithm>
#include <vector>

#include "platform/scene/clock.h"
#include "platform/scene/runtime.h"
#include "platform/tweens/tween_state.h"

namespace lumora {
namespace {

using detail::TweenState;

class RunningTweens : public Object {
 public:
  RunningTweens() { OnPhase(Phase::Tweens).Subscribe(this, &RunningTweens::Advance); }

  void Add(std::shared_ptr<TweenState> tween) { m_tweens.push_back(std::move(tween)); }

  // Gives shared pointers of its own, so that callbacks may start or end tweens while the caller
  // goes through the result. Parts of sequences are included.
  std::vector<std::shared_ptr<TweenState>> Of(const Object* target) const {
    std::vector<std::shared_ptr<TweenState>> found;
    if (!target) return found;
    for (const auto& tween : m_tweens) {
      if (tween->target.Get() == target && !tween->ended) found.push_back(tween);
    }
    return found;
  }

 private:
  void Advance() {
    const float gameSeconds = Clock::Delta();
    const float realSeconds = Clock::UnscaledDelta();
    // Those that a callback starts begin with the next frame.
    for (size_t i = 0, count = m_tweens.size(); i < count; ++i) {
      TweenState& tween = *m_tweens[i];
      // Its sequence seeks it, on the sequence's own clock.
      if (tween.inSequence) continue;
      tween.elapsed += tween.inRealTime ? realSeconds : gameSeconds;
      try {
        tween.Seek(tween.elapsed);
      } catch (...) {
        ReportCurrentException();
        // A tween that throws is ended, so that it does not throw again in each frame, and the
        // others go on.
        tween.End();
      }
      // `IsRunning` is false by now, but `End` still has to reach the motion: a sequence ends its
      // parts there.
      if (tween.target.HasEnded()) tween.End();
    }
    std::erase_if(m_tweens, [](const auto& tween) { return !tween->IsRunning(); });
  }

  std::vector<std::shared_ptr<TweenState>> m_tweens;
};

template <class Action>
Tween IfRunning(const std::weak_ptr<TweenState>& handle, Action action) {
  // The locked pointer keeps the state alive while the action runs, even if that ends the tween.
  if (const auto tween = handle.lock(); tween && tween->IsRunning()) action(*tween);
  return Tween(handle);
}

int ForEachTweenOf(const Ref<Object>& target, void (TweenState::*action)()) {
  const auto tweens = Service<RunningTweens>().Of(target.Get());
  // An earlier callback may have ended a later one; the action then does nothing, but the tween
  // still counts.
  for (const auto& tween : tweens) (*tween.*action)();
  return static_cast<int>(tweens.size());
}

}  // namespace

Tween detail::StartTween(const Object* target, float seconds, std::unique_ptr<Motion> motion) {
  const auto tween = std::make_shared<TweenState>();
  tween->target = Lifetime(target);
  // A negative length becomes 0, and so does NaN, as it fails the comparison.
  tween->duration = seconds > 0 ? seconds : 0;
  tween->motion = std::move(motion);
  Service<RunningTweens>().Add(tween);
  return Tween(tween);
}

Tween Tween::Delay(float seconds) const {
  return IfRunning(m_state, [=](TweenState& tween) { tween.delay = seconds > 0 ? seconds : 0; });
}

Tween Tween::Ease(Curve curve) const {
  return IfRunning(m_state, [&](TweenState& tween) { tween.curve = std::move(curve); });
}

Tween Tween::Loops(int count, LoopStyle style) const {
  return IfRunning(m_state, [=](TweenState& tween) {
    // Below 0 it is endless.
    tween.loops = count == 0 ? 1 : count;
    tween.loopStyle = style;
  });
}

Tween Tween::From() const {
  return IfRunning(m_state, [](TweenState& tween) {
    // The starting value must be known before the swap. `Begin` runs just once, so the first
    // `Seek` will not read it again and undo the swap.
    tween.Begin();
    tween.motion->SwapEnds();
  });
}

Tween Tween::Relative() const {
  return IfRunning(m_state, [](TweenState& tween) { tween.motion->MakeRelative(); });
}

Tween Tween::InRealTime() const {
  return IfRunning(m_state, [](TweenState& tween) { tween.inRealTime = true; });
}

Tween Tween::InGameTime() const {
  return IfRunning(m_state, [](TweenState& tween) { tween.inRealTime = false; });
}

Tween Tween::OnStart(Callback<> callback) const {
  return IfRunning(m_state, [&](TweenState& tween) { tween.onStart = std::move(callback); });
}

Tween Tween::OnUpdate(Callback<> callback) const {
  return IfRunning(m_state, [&](TweenState& tween) { tween.onUpdate = std::move(callback); });
}

Tween Tween::OnComplete(Callback<> callback) const {
  return IfRunning(m_state, [&](TweenState& tween) { tween.onComplete = std::move(callback); });
}

bool Tween::IsRunning() const {
  const auto tween = m_state.lock();
  return tween && tween->IsRunning();
}

void Tween::Kill() const {
  IfRunning(m_state, [](TweenState& tween) { tween.End(); });
}

void Tween::Complete() const {
  IfRunning(m_state, [](TweenState& tween) { tween.Complete(); });
}

Tween CallAfter(float seconds, Callback<> callback) {
  // The motion is empty, as only the completion counts. Killing the tween, or the end of the
  // callback's owner, therefore cancels the call.
  return detail::StartTween(callback.Owner(), seconds, std::make_unique<detail::Motion>())
      .InRealTime()
      .OnComplete(callback);
}

int KillTweens(const Ref<Object>& target) { return ForEachTweenOf(target, &TweenState::End); }

int CompleteTweens(const Ref<Object>& target) {
  return ForEachTweenOf(target, &TweenState::Complete);
}

bool IsTweening(const Ref<Object>& target) {
  return !Service<RunningTweens>().Of(target.Get()).empty();
}

}  // namespace lumora
