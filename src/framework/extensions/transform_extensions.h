#pragma once

#include "platform/base/geometry.h"

namespace lumora {

class Node;

namespace TransformExtensions {

// Turns `object` in the screen's plane to point at a world position. Its forward direction is its
// y axis when `forward` is (0, 1), and its x axis otherwise.
void LookAt2D(Node& object, Vec3 target, Vec2 forward);
void LookAt2D(Node& object, const Node& target, Vec2 forward);

}  // namespace TransformExtensions

namespace RectTransformExtensions {

// Stretches the rectangle over its parent's.
Node& Fit(Node& rectangle);

}  // namespace RectTransformExtensions
}  // namespace lumora
