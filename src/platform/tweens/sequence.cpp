/*
 * Plays several tweens as one. A sequence is itself a tween whose motion is a `Timeline`: its
 * progress is turned into a time, and each part is sought to that time less its own start. The
 * editing methods go through `Edit`, which does nothing once the sequence has ended.
 */
#include <algorithm>
#include <vector>

#include "platform/tweens/tween_state.h"

namespace lumora {
namespace {

using detail::TweenState;

class Timeline final : public detail::Motion {
 public:
  static Timeline& Of(const TweenState& sequence) {
    return static_cast<Timeline&>(*sequence.motion);
  }

  void Add(double at, std::shared_ptr<TweenState> tween) {
    // From now on `RunningTweens` no longer advances it, and reaching its end does not end it, so
    // that it can play again.
    tween->inSequence = true;
    // Comes before `TotalSeconds`, which a negative loop count would spoil.
    if (tween->IsEndless()) tween->loops = 1;
    length = std::max(length, at + tween->TotalSeconds());
    // Parts with the same start stay in the order in which they were added.
    const auto later = std::ranges::upper_bound(m_parts, at, {}, &Part::at);
    m_parts.insert(later, {at, std::move(tween)});
  }

  // Going backwards it seeks the later parts first, so that where two change the same value, the
  // earlier one has the last word.
  void Apply(float progress) override {
    const double time = length * progress;
    const bool forwards = time >= std::exchange(m_time, time);
    // By index, as a callback may add to the sequence.
    for (size_t i = 0; i < m_parts.size(); ++i) {
      const Part part = m_parts[forwards ? i : m_parts.size() - 1 - i];
      part.tween->Seek(time - part.at);
    }
  }

  void Rewind() override {
    m_time = 0;
    for (auto part = m_parts.rbegin(); part != m_parts.rend(); ++part) part->tween->Rewind();
  }

  void End() override {
    // Parts that have played through are still running; ending them lets `RunningTweens` drop
    // them.
    for (const Part& part : m_parts) part.tween->End();
  }

  double length = 0;
  double lastAppendedAt = 0;

 private:
  struct Part {
    double at;
    std::shared_ptr<TweenState> tween;
  };

  std::vector<Part> m_parts;
  double m_time = 0;
};

template <class Action>
void Edit(const std::weak_ptr<TweenState>& handle, Action action) {
  const auto sequence = handle.lock();
  if (!sequence || !sequence->IsRunning()) return;
  Timeline& timeline = Timeline::Of(*sequence);
  action(timeline);
  // `Seek` works with `duration`, so it must follow the length after an edit.
  sequence->duration = static_cast<float>(timeline.length);
}

}  // namespace

Sequence::Sequence(const Ref<Object>& target)
    : Tween(detail::StartTween(&*target, 0, std::make_unique<Timeline>()).Ease(Ease::Linear)) {}

Sequence Sequence::Append(const Tween& tween) const {
  // After an `Append` of 0.3 s and a `Join` of 0.5 s, the next `Append` starts at 0.5.
  Edit(m_state, [](Timeline& timeline) { timeline.lastAppendedAt = timeline.length; });
  return Join(tween);
}

Sequence Sequence::Join(const Tween& tween) const {
  Edit(m_state, [part = tween.m_state.lock()](Timeline& timeline) {
    if (part) timeline.Add(timeline.lastAppendedAt, part);
  });
  return *this;
}

Sequence Sequence::Insert(float atSeconds, const Tween& tween) const {
  Edit(m_state, [atSeconds, part = tween.m_state.lock()](Timeline& timeline) {
    if (part) timeline.Add(std::max(atSeconds, 0.0f), part);
  });
  return *this;
}

Sequence Sequence::AppendWait(float seconds) const { return Append(CallAfter(seconds, nullptr)); }

Sequence Sequence::AppendCall(Callback<> callback) const {
  return Append(CallAfter(0, std::move(callback)));
}

Sequence Sequence::InsertCall(float atSeconds, Callback<> callback) const {
  return Insert(atSeconds, CallAfter(0, std::move(callback)));
}

}  // namespace lumora
