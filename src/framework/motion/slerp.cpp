/*
 * Splits the way between two vectors into a turn and a change of length, so that the result
 * follows an arc about the origin instead of the straight chord.
 */
#include "framework/motion/slerp.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace lumora {

Vec3 Slerp(Vec3 from, Vec3 to, float t) {
  constexpr float kTiny = 1e-5f;
  const float fromLength = glm::length(from);
  const float toLength = glm::length(to);
  if (fromLength < kTiny || toLength < kTiny) return Lerp(from, to, t);

  const Vec3 along = from / fromLength;
  const float cosine = glm::dot(along, to / toLength);
  // This is the part of the target direction perpendicular to `along`. From (1, 0, 0) to (0, 1, 0)
  // it is (0, 1, 0) with cosine 0, so t = 0.5 turns by 45 degrees.
  Vec3 across = to / toLength - along * cosine;
  // Taken before `across` may be replaced below: for opposite vectors atan2(0, -1) gives a half
  // turn, which t then scales.
  const float angle = std::atan2(glm::length(across), cosine) * t;
  if (glm::length(across) < kTiny) {
    if (cosine > 0) return Lerp(from, to, t);
    // Opposite directions have no shortest arc; this one stays in the screen's plane.
    across = glm::length(Vec2(along)) < kTiny ? Vec3(0, 1, 0) : Vec3(along.y, -along.x, 0);
  }
  const Vec3 direction = along * std::cos(angle) + glm::normalize(across) * std::sin(angle);
  return direction * Lerp(fromLength, toLength, t);
}

}  // namespace lumora
