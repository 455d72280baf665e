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
  return Between(std::ranges::upper_bound(keys, time, {}, &Key::time) - keys.begin(), time);
}

float Keyframes::Line::ValueAt(float time, uint32_t& next) const {
  if (isLevel || keys.size() == 1) return keys.front().value;
  // The first key after the time, as the search from the start finds it in keys in order of time.
  const auto isNext = [&](size_t key) {
    return (key == 0 || !(time < keys[key - 1].time)) &&
           (key == keys.size() || time < keys[key].time);
  };
  if (next > keys.size() || !isNext(next)) {
    if (next < keys.size() && isNext(next + 1)) {
      ++next;
    } else {
      next = static_cast<uint32_t>(std::ranges::upper_bound(keys, time, {}, &Key::time) -
                                   keys.begin());
    }
  }
  return Between(next, time);
}

// From the key before `next` to `next`.
float Keyframes::Line::Between(size_t next, float time) const {
  if (next == 0) return keys.front().value;
  const Key& last = keys[next - 1];
  if (next == keys.size() || channel == Channel::Active) return last.value;
  const Key& to = keys[next];
  const float progress = (time - last.time) / (to.time - last.time);
  return Lerp(last.value, to.value, Eased(to.ease, progress));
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
