#include "games/slot07/wheel_table.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

#include "platform/tweens/tweens.h"

namespace lumora::slot7_wheel {
namespace {

constexpr int64_t kGrand = -9;
constexpr int64_t kMajor = -8;
constexpr int64_t kMinor = -7;
constexpr int64_t kFreeSpins = -1;

// Clockwise from the top. The template "Wheel" paints them in this order.
constexpr std::array<int64_t, 20> kSegments = {kGrand,     900,  1300, 200, kMinor, 700, 2000, 1100,
                                               kFreeSpins, 300,  1400, 800, kMajor, 500, 1200, 400,
                                               kFreeSpins, 1000, 1800, 600};

constexpr float kSegmentDegrees = 360.0f / kSegments.size();
constexpr float kRunUpDegrees = 720;
constexpr float kStopShortDegrees = 1;

}  // namespace

std::optional<int> JackpotTypeOf(int64_t value) {
  if (value < kGrand || value > kMinor) return std::nullopt;
  return static_cast<int>(value - kGrand);
}

int SegmentOf(int64_t value) {
  // A result that is no prize only ever reaches the wheel at the start of free spins.
  if (value <= 0 && !JackpotTypeOf(value)) value = kFreeSpins;
  const auto distance = [value](int64_t segment) {
    const bool isSameKind = (segment > 0) == (value > 0);
    return isSameKind ? std::abs(value - segment) : std::numeric_limits<int64_t>::max();
  };
  return static_cast<int>(std::ranges::min_element(kSegments, {}, distance) - kSegments.begin());
}

void TurnTo(Node& panel, int64_t value) {
  const float degrees = SegmentOf(value) * kSegmentDegrees + kRunUpDegrees - kStopShortDegrees;
  panel.SetLocalRotation({});
  RotateBy(panel, {0, 0, degrees}, kTurnSeconds).Ease(Ease::OutSine);
}

}  // namespace lumora::slot7_wheel
