#pragma once

#include <optional>

#include "platform/render/camera.h"
#include "platform/scene/node.h"

namespace lumora {

// How the world of a canvas, or of a node outside any, lies on the screen.
struct Projection {
  static Projection Of(const Node& node);

  // None when the node's plane is seen edge on, or lies behind the camera.
  std::optional<Vec2> ToLocal(const Node& node, Vec2 screenPoint) const;
  // The same for the ray that `RayThrough` gives, which a search of many nodes works out once.
  std::optional<Vec2> ToLocal(const Node& node, const Camera::Ray& ray) const;
  Camera::Ray RayThrough(Vec2 screenPoint) const;
  Vec2 ToScreen(const Node& node, Vec2 localPoint) const;
  // The upright screen rectangle around a rectangle of the node.
  Rect ToScreen(const Node& node, const Rect& localRect) const;
  bool ShowsBackOf(const Node& node) const;

  const Camera* camera = nullptr;  // Null for an overlay.
  float bend = 0;
};

// The first camera to draw that sees `layer`.
Ref<Camera> LowestCameraOf(Layer layer);

}  // namespace lumora
