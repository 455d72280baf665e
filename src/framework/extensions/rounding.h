#pragma once

#include <cmath>

namespace lumora {

// To the nearest multiple of `interval`, halves to the even one. An interval of 0 counts as 1.
inline float RoundToMultiple(float number, float interval) {
  if (interval == 0) interval = 1;
  return std::nearbyint(number / interval) * interval;
}

}  // namespace lumora
