#pragma once

#include "platform/scene/node.h"

namespace lumora {

// Bends a canvas, and where it catches the pointer, as if it stood on the inside of a drum. It goes
// on an outermost canvas or on one with its own sorting.
class CurvedCanvas final : public Component {
 public:
  void Bind(Binder& b) override;

  // How much taller things are at the sides of the screen than in its middle. Above -1.
  float amount = 0.12f;
};

// The amount by which what is on `node` is bent; 0 for none.
float BendAt(const Node& node);
// From where a screen point would be without the bend to where it is seen, and back.
Vec2 Bend(Vec2 screenPoint, float amount);
Vec2 Unbend(Vec2 screenPoint, float amount);

}  // namespace lumora
