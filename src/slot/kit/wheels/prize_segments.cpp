/*
 * Finds the wheel segments that carry a prize and works out how far to turn to one of them.
 * `First` and `Draw` both choose from what `Holding` lists.
 */
#include "slot/kit/wheels/prize_segments.h"

#include "platform/scene/random.h"

namespace lumora {
namespace {

constexpr float kWholeTurn = 360;

}  // namespace

std::vector<int> PrizeSegments::Holding(int64_t value, const std::vector<bool>& taken) const {
  std::vector<int> segments;
  for (int segment = 0; segment < Count(); ++segment) {
    // `taken` may be shorter than the wheel: segments past its end count as free, so an empty list
    // takes none.
    const bool isTaken = segment < std::ssize(taken) && taken[segment];
    if (m_values[segment] == value && !isTaken) segments.push_back(segment);
  }
  return segments;
}

std::optional<int> PrizeSegments::First(int64_t value) const {
  const std::vector<int> segments = Holding(value);
  if (segments.empty()) return std::nullopt;
  return segments.front();
}

std::optional<int> PrizeSegments::Draw(int64_t value, const std::vector<bool>& taken) const {
  const std::vector<int> segments = Holding(value, taken);
  if (segments.empty()) return std::nullopt;
  // A sole candidate is returned without drawing a random number.
  if (segments.size() == 1) return segments.front();
  return segments[Random::Range(0, static_cast<int>(segments.size()))];
}

float SegmentTurn::By(float from, int segment, float offset) const {
  // With segments of 45 degrees and 3 whole turns, going from 90 to segment 6 gives 1080 + 270 -
  // 90 = 1260.
  return kWholeTurn * static_cast<float>(wholeTurns) + RestingAngle(segment, offset) - from;
}

}  // namespace lumora
