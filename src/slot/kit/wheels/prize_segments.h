#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace lumora {

// The segments of a prize wheel by their prizes, in wheel order. A server names a stop by its
// prize, so where a prize stands on more than one segment the game's rule picks one of them.
class PrizeSegments {
 public:
  explicit PrizeSegments(std::vector<int64_t> values) : m_values(std::move(values)) {}

  int Count() const { return static_cast<int>(m_values.size()); }
  int64_t ValueAt(int segment) const { return m_values.at(segment); }
  // The segments that hold `value`, in wheel order, leaving out those that `taken` marks.
  std::vector<int> Holding(int64_t value, const std::vector<bool>& taken = {}) const;
  // The first of them; none for a prize that the wheel does not have.
  std::optional<int> First(int64_t value) const;
  // One of them, each as likely; none where every segment of that prize is taken.
  std::optional<int> Draw(int64_t value, const std::vector<bool>& taken) const;

 private:
  std::vector<int64_t> m_values;
};

// A wheel of equal segments that rests with segment k under its pointer at k * `segmentDegrees`.
struct SegmentTurn {
  float segmentDegrees = 0;
  int wholeTurns = 0;

  // Where a wheel comes to rest on `segment`, `offset` degrees off its middle.
  float RestingAngle(int segment, float offset = 0) const {
    return segment * segmentDegrees + offset;
  }
  // The degrees to turn by, from a wheel resting at `from`, to make the whole turns and come to
  // rest there: always forwards, past 360 as far as it takes.
  float By(float from, int segment, float offset = 0) const;
};

}  // namespace lumora
