#include "platform/animation/keyframes.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/base/geometry.h"

namespace lumora {
namespace {

constexpr float kTolerance = 1e-4f;

}  // namespace

bool HasReached(float played, float mark) { return played + kTolerance >= mark; }

float Keyframes::Line::ValueAt(float time) const {
  if (isLevel || keys.size() == 1) return keys.front().value;
  const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
  if (next == keys.begin()) return next->value;
  const Key& last = next[-1];
  if (next == keys.end() || channel == Channel::Active) return last.value;
  const float progress = (time - last.time) / (next->time - last.time);
  return Lerp(last.value, next->value, Eased(next->ease, progress));
}

// Between two keys of one finite value other than -0, the way from one to the other gives that
// value exactly, whatever the ease; before the first and after the last it is that value too.
void Keyframes::Line::Level() {
  const auto bits = [](float value) { return std::bit_cast<uint32_t>(value); };
  const float value = keys.empty() ? 0 : keys.front().value;
  isLevel =
      !keys.empty() && std::isfinite(value) && bits(value) != bits(-0.0f) &&
      std::ranges::all_of(keys, [&](const Key& key) { return bits(key.value) == bits(value); });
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
