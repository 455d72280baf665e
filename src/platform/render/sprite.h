#pragma once

#include "platform/render/paint.h"
#include "platform/render/picture.h"
#include "platform/render/renderer.h"

namespace lumora {

// A picture in the world. It fills its node's rectangle; on a node without a size it has its
// natural size, at a hundred pixels to the unit, about the node's pivot.
class Sprite : public Renderer {
 public:
  void Bind(Binder& b) override;
  void Draw(DrawList& list) override;

  // In the node's units.
  Vec2 Size() const;

  Picture picture;
  Color color;
  bool flipX = false;
  bool flipY = false;
  bool additive = false;
  ColorEffect effect;
};

}  // namespace lumora
