#include "platform/animation/keyframes.h"

#include <algorithm>

#include "platform/base/geometry.h"

namespace lumora {
namespace {

constexpr float kTolerance = 1e-4f;

}  // namespace

bool HasReached(float played, float mark) { return played + kTolerance >= mark; }

float Keyframes::Line::ValueAt(float time) const {
  const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
  if (next == keys.begin()) return next->value;
  const Key& last = next[-1];
  if (next == keys.end() || channel == Channel::Active) return last.value;
  const float progress = (time - last.time) / (next->time - last.time);
  return Lerp(last.value, next->value, Eased(next->ease, progress));
}

int Keyframes::CompletionsAt(float played, bool looping) const {
  if (looping && length > 0) return static_cast<int>((played + kTolerance) / length);
  return HasReached(played, length) ? 1 : 0;
}

float Keyframes::TimeAt(float played, bool looping) const {
  const int completions = CompletionsAt(played, looping);
  if (!looping || length <= 0) return completions > 0 ? length : played;
  return played - length * static_cast<float>(completions);
}

void Keyframes::ForEachEvent(Span span, bool looping,
                             const std::function<void(const Event&)>& raise) const {
  looping = looping && length > 0;
  const int firstLap = looping ? CompletionsAt(span.from, true) : 0;
  const int lastLap = looping ? CompletionsAt(span.to, true) : 0;
  for (int lap = firstLap; lap <= lastLap; ++lap) {
    for (const Event& event : events) {
      const float at = length * static_cast<float>(lap) + event.time;
      const bool isAhead =
          span.includesFrom ? HasReached(at, span.from) : !HasReached(span.from, at);
      if (isAhead && HasReached(span.to, at)) raise(event);
    }
  }
}

}  // namespace lumora
