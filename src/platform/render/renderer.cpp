/*
 * Binds the settings that drawn components share, and gives the defaults by which cameras pick and
 * sort them.
 */
#include "platform/render/renderer.h"

#include "platform/render/camera.h"
#include "platform/templates/binder.h"

namespace lumora {

void Renderer::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("sortingLayer", sortingLayer);
  b.Field("sortingOrder", sortingOrder);
  b.Field("masked", masked);
}

bool Renderer::IsSeenBy(const Camera* camera) const {
  return camera && camera->Sees(GetNode().GetLayer());
}

SortKey Renderer::KeyFor(const Camera* camera) const {
  // Distance is negated because the greater key is in front: 5 units away gives -5, which beats
  // -10. Without a camera nearness is 0, so ties fall to tree order.
  return {sortingLayer, sortingOrder, camera ? -camera->DistanceTo(SortingPoint()) : 0};
}

Vec3 Renderer::SortingPoint() const { return GetNode().WorldPosition(); }

void SortingGroup::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("sortingLayer", sortingLayer);
  b.Field("sortingOrder", sortingOrder);
}

void Tint::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("color", color);
}

Mat4 PixelsToWorld(const Node& node) {
  Mat4 matrix = node.WorldMatrix();
  // Scales only the x and y axes; the position, in the last column, stays in world units.
  matrix[0] /= kPixelsPerUnit;
  matrix[1] /= kPixelsPerUnit;
  return matrix;
}

Rect RectInPixels(const Node& node) {
  const Rect rect = node.LocalRect();
  return {rect.min * kPixelsPerUnit, rect.max * kPixelsPerUnit};
}

LUMORA_COMPONENT(SortingGroup);
LUMORA_COMPONENT(Tint);
LUMORA_COMPONENT(Mask);

}  // namespace lumora
