/*
 * Sets a node's rotation or layout directly, in one step.
 */
#include "framework/extensions/transform_extensions.h"

#include <cmath>
#include <glm/trigonometric.hpp>

#include "platform/scene/node.h"

namespace lumora {

void TransformExtensions::LookAt2D(Node& object, Vec3 target, Vec2 forward) {
  const Vec3 toTarget = target - object.WorldPosition();
  const float forwardAngle = forward == Vec2(0, 1) ? 90 : 0;
  // A target straight above gives 90 degrees, so z becomes 90 for an x-forward node and 0 for a
  // y-forward one. Rotation about x and y is reset to 0.
  object.SetWorldRotation({0, 0, glm::degrees(std::atan2(toTarget.y, toTarget.x)) - forwardAngle});
}

void TransformExtensions::LookAt2D(Node& object, const Node& target, Vec2 forward) {
  LookAt2D(object, target.WorldPosition(), forward);
}

Node& RectTransformExtensions::Fit(Node& rectangle) {
  // With the anchors on the parent's corners, zero offset and extra size leave no margin.
  rectangle.SetAnchors({0, 0}, {1, 1});
  rectangle.SetAnchoredPosition({0, 0});
  rectangle.SetExtraSize({0, 0});
  return rectangle;
}

}  // namespace lumora
