/*
 * Maps points between the world, a camera's view and screen pixels, and keeps one shared list of
 * active cameras, which they join on activation and leave on deactivation. In view space z is the
 * distance ahead. The conversions rest on ViewToWorld for the pose and ViewSize for the extent
 * seen at a distance.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "platform/scene/screen.h"
#include "platform/scene/service.h"
#include "platform/templates/binder.h"

namespace lumora {
namespace {

struct ActiveCameras {
  std::vector<Ref<Camera>> cameras;
};

// An axis scaled to zero has no direction, and dividing by its length would give NaN.
Vec3 Direction(const Vec4& axis, Vec3 fallback) {
  const float length = glm::length(Vec3(axis));
  return length > 0 ? Vec3(axis) / length : fallback;
}

}  // namespace

std::vector<Ref<Camera>> Camera::All() {
  const auto depthOf = [](const Ref<Camera>& camera) { return camera->depth; };
  std::vector<Ref<Camera>> cameras;
  for (const Ref<Camera>& camera : Service<ActiveCameras>().cameras) {
    // Inserting after equal depths keeps ties in activation order: depths 1, 0, 1 come out as
    // second, first, third.
    if (camera)
      cameras.insert(std::ranges::upper_bound(cameras, camera->depth, {}, depthOf), camera);
  }
  return cameras;
}

// The live list, in activation order: a camera activated or deactivated while it is looped over
// invalidates the iterators.
const std::vector<Ref<Camera>>& Camera::Active() { return Service<ActiveCameras>().cameras; }

Ref<Camera> Camera::Main() {
  const std::vector<Ref<Camera>> cameras = All();
  for (const Ref<Camera>& camera : cameras) {
    if (camera->GetNode().Tag() == "MainCamera") return camera;
  }
  return cameras.empty() ? nullptr : cameras.front();
}

void Camera::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("orthographic", orthographic);
  b.Field("orthographicSize", orthographicSize);
  b.Field("fieldOfView", fieldOfView);
  b.Field("depth", depth);
  b.Field("layers", m_layers);
  b.Field("layerMask", layerMask);
  b.Field("clear", clear);
  b.Field("background", background);
}

void Camera::OnCreate() {
  // A list of layers, even an empty one, replaces the mask; dropping it afterwards lets later
  // changes to the mask stand.
  if (!m_layers) return;
  layerMask = 0;
  for (const Layer layer : *m_layers) layerMask |= MaskOf(layer);
  m_layers.reset();
}

void Camera::OnActivate() { Service<ActiveCameras>().cameras.emplace_back(this); }

void Camera::OnDeactivate() {
  std::erase_if(Service<ActiveCameras>().cameras,
                [this](const Ref<Camera>& camera) { return !camera || camera.Get() == this; });
}

float Camera::Aspect() const { return Screen::Size().x / Screen::Size().y; }

float Camera::DistanceTo(Vec3 worldPoint) const {
  const Mat4& world = GetNode().WorldMatrix();
  return glm::dot(worldPoint - Vec3(world[3]), Direction(world[2], {0, 0, 1}));
}

Vec2 Camera::ViewSize(float distance) const {
  // A perspective view of 90 degrees at distance 10 is 20 high; an orthographic one ignores
  // distance.
  const float half =
      orthographic ? orthographicSize : distance * std::tan(glm::radians(fieldOfView) / 2);
  return Vec2(Aspect(), 1) * (2 * half);
}

Vec3 Camera::ScreenToWorld(Vec3 screenPoint) const {
  const Vec2 inView = (Vec2(screenPoint) / Screen::Size() - 0.5f) * ViewSize(screenPoint.z);
  return ViewToWorld() * Vec4(inView, screenPoint.z, 1);
}

Vec3 Camera::WorldToScreen(Vec3 worldPoint) const {
  return ViewToScreen(WorldToView() * Vec4(worldPoint, 1));
}

Mat4 Camera::WorldToView() const { return glm::inverse(ViewToWorld()); }

Vec3 Camera::ViewToScreen(Vec3 inView) const {
  return {(Vec2(inView) / ViewSize(inView.z) + 0.5f) * Screen::Size(), inView.z};
}

Camera::Ray Camera::ScreenRay(Vec2 screenPoint) const {
  // At distance 0 a perspective view shrinks to a point, so its rays start at the camera;
  // orthographic rays start apart and run parallel.
  const Vec3 origin = ScreenToWorld({screenPoint, 0});
  return {origin, glm::normalize(ScreenToWorld({screenPoint, 1}) - origin)};
}

// Order comes from sorting and not from depth, so z serves only to cut off what is behind a
// perspective camera. An orthographic one sees both ways.
Mat4 Camera::WorldToClip() const {
  constexpr float kNearest = 0.05f;
  const Vec2 scale = 2.0f / ViewSize(1);
  Mat4 projection(0);
  projection[0][0] = scale.x;
  projection[1][1] = scale.y;
  if (orthographic) {
    projection[3][3] = 1;
  } else {
    // Here w becomes the distance and z stays at -kNearest, so the test z >= -w cuts off what is
    // nearer than 0.05.
    projection[2][3] = 1;
    projection[3][2] = -kNearest;
  }
  return projection * glm::inverse(ViewToWorld());
}

Mat4 Camera::ViewToWorld() const {
  Mat4 matrix = GetNode().WorldMatrix();
  for (int axis = 0; axis < 3; ++axis) {
    // Without the node's scale, distances in view stay in world units.
    matrix[axis] = Vec4(Direction(matrix[axis], Mat4(1)[axis]), 0);
  }
  return matrix;
}

LUMORA_COMPONENT(Camera);

}  // namespace lumora
