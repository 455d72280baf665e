/*
 * Bends the straight reel of the base class round a drum by replacing only the two conversions
 * between distance and position. `SetPos` and `CalcDist` undo each other, and both depend on the
 * quarter-circle length, so `MeasureDrum` has to run before either is used.
 */
#include "slot/engine/reels/vertical_spin_3d.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>
#include <numbers>

#include "platform/templates/binder.h"
#include "slot/engine/symbols/symbol.h"
#include "slot/engine/symbols/symbol_state_display.h"

namespace lumora {

LUMORA_COMPONENT(VerticalSpin3D);

void VerticalSpin3D::Bind(Binder& b) {
  VerticalSpin::Bind(b);
  b.Field("radius", radius);
  b.Field("orderType", orderType);
}

void VerticalSpin3D::Init() {
  MeasureDrum();
  VerticalSpin::Init();
}

Routine VerticalSpin3D::IdleState() {
  MeasureDrum();
  return VerticalSpin::IdleState();
}

void VerticalSpin3D::MeasureDrum() {
  m_CircleLenghtQuater = radius * std::numbers::pi_v<float> / 2;
}

float VerticalSpin3D::CalcDist(Vec3 pos) const {
  // With a radius of 5 the quarter is about 7.854. Distance 10 is placed at height 5 and depth
  // 7.146, and comes back as 7.146 - 5 + 7.854 = 10; the height supplies only the sign.
  if (pos.z > radius) return std::copysign(pos.z - radius + m_CircleLenghtQuater, pos.y);
  return radius * std::atan2(pos.y, radius - pos.z);
}

void VerticalSpin3D::SetPos(Symbol& symbol, float dist) {
  const float onDrum = std::clamp(dist, -m_CircleLenghtQuater, m_CircleLenghtQuater);
  const float angle = onDrum / radius;
  const float height = radius * std::sin(angle);
  const float depth = radius - radius * std::cos(angle) + std::abs(dist - onDrum);
  symbol.GetNode().SetLocalPosition({0, height, depth});
  symbol.GetNode().SetWorldRotation({glm::degrees(angle), 0, 0});

  if (orderType == SortingOrderType::NONE || !symbol.symbolStateDisplay) return;
  const int level = static_cast<int>(std::nearbyint(height));
  symbol.symbolStateDisplay->SetForceSortingOrder(orderType == SortingOrderType::UP
                                                      ? level + 2 * DEFAULT_SORTING_ORDER
                                                      : DEFAULT_SORTING_ORDER - level);
}

}  // namespace lumora
