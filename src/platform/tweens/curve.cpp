/*
 * Evaluates easing curves and reads them from content. A curve without keys passes its time to
 * `Eased`; one with keys finds the two keys around that time and runs a cubic between them. `Read`
 * takes a name or rows of numbers, and works out the slopes that a row leaves out before it hands
 * the keys to the constructor.
 */
#include "platform/tweens/curve.h"

#include <algorithm>

namespace lumora {
namespace {

float SlopeBetween(const Curve::Key& from, const Curve::Key& to) {
  return (to.value - from.value) / (to.time - from.time);
}

// The harmonic mean of the slopes on both sides keeps a cubic from swinging past its keys.
float SmoothSlope(const std::vector<Curve::Key>& keys, size_t index) {
  if (keys.size() < 2) return 0;
  if (index == 0) return SlopeBetween(keys[0], keys[1]);
  const float before = SlopeBetween(keys[index - 1], keys[index]);
  if (index + 1 == keys.size()) return before;
  const float after = SlopeBetween(keys[index], keys[index + 1]);
  // Slopes of 1 and 3 give 2 * 3 / 4 = 1.5. Where the line turns or is level on one side the slope
  // is 0, which also keeps the divisor from being 0.
  return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

}  // namespace

Curve::Curve(std::vector<Key> keys) : m_keys(std::move(keys)) {
  std::ranges::sort(m_keys, {}, &Key::time);
}

float Curve::Evaluate(float time) const {
  if (m_keys.empty()) return Eased(m_ease, time);
  const auto next = std::ranges::upper_bound(m_keys, time, {}, &Key::time);
  if (next == m_keys.begin()) return m_keys.front().value;
  // From here on there is a key on both sides, and `next->time` is greater than `from.time`.
  if (next == m_keys.end()) return m_keys.back().value;

  // A cubic Hermite segment.
  const Key& from = next[-1];
  const float span = next->time - from.time;
  const float t = (time - from.time) / span;
  const float rest = 1 - t;
  // Slopes are per unit of time, while `t` runs over 0..1, hence the factor `span`.
  return Lerp(from.value, next->value, t * t * (3 - 2 * t)) +
         span * t * rest * (from.outSlope * rest - next->inSlope * t);
}

void FieldType<Curve>::Read(Curve& field, const Json& value, const ReadContext& context) {
  if (value.IsString()) {
    Ease ease{};
    ReadField(ease, value, context);
    field = ease;
    return;
  }

  std::vector<std::vector<float>> rows;
  ReadField(rows, value, context);
  if (rows.empty()) context.Expected("an easing or a list of keys", value);
  std::vector<Curve::Key> keys;
  for (const std::vector<float>& row : rows) {
    if (row.size() < 2 || row.size() > 4) context.Fail("a key is [time, value] and up to 2 slopes");
    if (!keys.empty() && row[0] <= keys.back().time) context.Fail("the keys' times must rise");
    keys.push_back({.time = row[0], .value = row[1]});
  }
  // A second pass, as `SmoothSlope` looks at the key after this one too.
  for (size_t i = 0; i < keys.size(); ++i) {
    const bool hasSlope = rows[i].size() > 2;
    keys[i].inSlope = hasSlope ? rows[i][2] : SmoothSlope(keys, i);
    keys[i].outSlope = hasSlope ? rows[i].back() : keys[i].inSlope;
  }
  field = Curve(std::move(keys));
}

}  // namespace lumora
