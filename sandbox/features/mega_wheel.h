#pragma once

#include <string>
#include <vector>

#include "sandbox/core/call.h"

namespace lumora::sandbox {

inline constexpr double kMegaWheelPercentPerSpin = 2.5;

void SetMegaWheelGauge(Player& player, double percent);
// The next claim lands on the segments of these names ("MINI", "2M") before any by chance.
void RigMegaWheel(Player& player, const std::vector<std::string>& segments);

}  // namespace lumora::sandbox
