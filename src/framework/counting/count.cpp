/*
 * Turns smoothed frame time into the whole amount a count has reached.
 */
#include "framework/counting/count.h"

#include <cmath>

#include "platform/scene/clock.h"

namespace lumora {

void Count::Advance() { m_elapsed += Clock::SmoothDelta(); }

uint64_t Count::Amount(float duration) const {
  // The negated test also catches a NaN duration.
  if (!(duration > 0)) return m_start;
  const float distance = static_cast<float>(m_distance);
  const float exact = m_elapsed / duration * distance;
  const float step = m_rounding == Rounding::HalfToEven ? std::nearbyint(exact) : std::trunc(exact);
  // From 100 to 0 in 0.5 s, 0.6 s gives a step of -120, so the exact distance -100 is used.
  return m_start + (std::abs(step) < std::abs(distance) ? static_cast<int64_t>(step) : m_distance);
}

}  // namespace lumora
