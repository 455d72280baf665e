#pragma once

#include <compare>

#include "platform/base/color.h"
#include "platform/base/geometry.h"
#include "platform/scene/component.h"

namespace lumora {

class Camera;
class DrawList;

// From back to front.
enum class SortingLayer { Background, Default, Reel, Paylines, Effect, UI, Popup, Loading };

// What a camera sees is drawn by sorting layer, then by sorting order, then from far to near, and
// then in the order of the tree. The greater key is in front.
struct SortKey {
  auto operator<=>(const SortKey&) const = default;

  SortingLayer layer = SortingLayer::Default;
  int order = 0;
  float nearness = 0;
};

// A component that draws. It costs nothing until a frame is drawn: the tree is searched then.
class Renderer : public Component {
 public:
  void Bind(Binder& b) override;

  // Whether it is drawn by `camera`; by default, when the camera's mask has the node's layer.
  // After all cameras comes an overlay pass without one, whose world is the screen in pixels.
  virtual bool IsSeenBy(const Camera* camera) const;

  SortKey KeyFor(const Camera* camera) const;

  // The list comes with the tints and masks above the node applied, and with a transform that
  // counts design pixels from the node's pivot: a hundred to the node's unit.
  virtual void Draw(DrawList& list) = 0;

  SortingLayer sortingLayer = SortingLayer::Default;
  int sortingOrder = 0;
  bool masked = true;  // False lets it reach out of the masks above it.

 protected:
  // The world point whose distance sorts it; by default the node's position.
  virtual Vec3 SortingPoint() const;
};

// The renderers on and below its node are sorted among themselves, and are drawn together at the
// group's own layer and order.
class SortingGroup final : public Component {
 public:
  void Bind(Binder& b) override;

  SortingLayer sortingLayer = SortingLayer::Default;
  int sortingOrder = 0;
};

// Multiplies the colour and opacity of the renderers on and below its node.
class Tint : public Component {
 public:
  void Bind(Binder& b) override;

  Color color;
};

// Clips the renderers on and below its node to the node's rectangle.
class Mask final : public Component {};

// From design pixels about the node's pivot to the world.
Mat4 PixelsToWorld(const Node& node);

// The rectangle of a node of the world, in design pixels about its pivot.
Rect RectInPixels(const Node& node);

}  // namespace lumora
