/*
 * Converts between screen points and the plane of a node, for a camera or, without one, for
 * overlays whose world units are screen units. Going to the screen, a point is projected and then
 * bent; coming back, it is unbent before a ray is made of it, so the two orders must stay
 * opposite.
 */
#include "platform/ui/projection.h"

#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/curved_canvas.h"

namespace lumora {

Projection Projection::Of(const Node& node) {
  const Ref<Canvas> canvas = node.GetInParents<Canvas>();
  // Outside a canvas there is no bend, and the node's layer picks the camera.
  if (!canvas) return {LowestCameraOf(node.GetLayer()).Get()};
  return {canvas->GetCamera().Get(), BendAt(canvas->SortingCanvas().GetNode())};
}

// Works from the plane's two axes alone, as many a node is scaled to nothing along the third.
std::optional<Vec2> Projection::ToLocal(const Node& node, Vec2 screenPoint) const {
  return ToLocal(node, RayThrough(screenPoint));
}

Camera::Ray Projection::RayThrough(Vec2 screenPoint) const {
  const Vec2 point = Unbend(screenPoint, bend);
  return camera ? camera->ScreenRay(point) : Camera::Ray{{point, 0}, {0, 0, 1}};
}

std::optional<Vec2> Projection::ToLocal(const Node& node, const Camera::Ray& ray) const {
  const Mat4& matrix = node.WorldMatrix();
  const Vec3 right(matrix[0]);
  const Vec3 up(matrix[1]);
  const Vec3 offset = ray.origin - Vec3(matrix[3]);

  // Solves origin + t * direction = position + x * right + y * up by cross products. With both
  // axes 2 long and the node at the origin, a ray along z through (4, 6) gives (2, 3).
  const Vec3 normal = glm::cross(right, up);
  const float facing = glm::dot(normal, ray.direction);
  // Near zero when the plane is seen edge-on or an axis is scaled to nothing; dividing by it would
  // give no usable point.
  if (!std::isnormal(facing)) return std::nullopt;
  // The quotient is -t, so a positive one means that the plane lies behind a perspective camera.
  if (camera && !camera->orthographic && glm::dot(normal, offset) / facing > 0) return std::nullopt;
  return Vec2(glm::dot(glm::cross(offset, up), ray.direction),
              glm::dot(glm::cross(right, offset), ray.direction)) /
         facing;
}

Vec2 Projection::ToScreen(const Node& node, Vec2 localPoint) const {
  const Vec3 world = node.ToWorld(Vec3(localPoint, 0));
  return Bend(Vec2(camera ? camera->WorldToScreen(world) : world), bend);
}

// As the point's own, with the camera's inverse worked out once for the four corners.
Rect Projection::ToScreen(const Node& node, const Rect& localRect) const {
  const Mat4 toView = camera ? camera->WorldToView() : Mat4(1);
  const auto toScreen = [&](Vec2 localPoint) {
    const Vec3 world = node.ToWorld(Vec3(localPoint, 0));
    return Bend(Vec2(camera ? camera->ViewToScreen(toView * Vec4(world, 1)) : world), bend);
  };
  const auto [min, max] = localRect;
  const Vec2 first = toScreen(min);
  Rect bounds{first, first};
  for (const Vec2 corner : {Vec2(min.x, max.y), Vec2(max.x, min.y), max}) {
    const Vec2 point = toScreen(corner);
    bounds = {glm::min(bounds.min, point), glm::max(bounds.max, point)};
  }
  return bounds;
}

// A node that is mirrored by its scale still shows its front; only turning it shows the back.
bool Projection::ShowsBackOf(const Node& node) const {
  const Mat4& matrix = node.WorldMatrix();
  const Vec3 scale = node.WorldScale();
  const Vec3 forward = camera ? Vec3(camera->GetNode().WorldMatrix()[2]) : Vec3(0, 0, 1);
  // Mirroring along x flips the cross product and the sign of the scale, which cancel out. Half a
  // turn about y flips the cross product alone, and the result is negative.
  return glm::dot(glm::cross(Vec3(matrix[0]), Vec3(matrix[1])), forward) * scale.x * scale.y < 0;
}

Ref<Camera> LowestCameraOf(Layer layer) {
  // Takes the first match, while `NodeAt` goes through the same list from its end. None if no
  // camera sees the layer.
  for (const Ref<Camera>& camera : Camera::All()) {
    if (camera->Sees(layer)) return camera;
  }
  return nullptr;
}

std::optional<Vec2> ScreenToLocal(const Node& node, Vec2 screenPoint) {
  return Projection::Of(node).ToLocal(node, screenPoint);
}

Vec2 LocalToScreen(const Node& node, Vec2 localPoint) {
  return Projection::Of(node).ToScreen(node, localPoint);
}

}  // namespace lumora
