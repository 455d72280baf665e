#pragma once

#include <optional>

#include "platform/base/color.h"
#include "platform/base/geometry.h"

namespace lumora {

class Node;

// What a graphic inherits from the nodes above it.
struct CanvasState {
  Color tint = kWhite;
  float saturation = 1;
  float brightness = 1;
  bool catchesPointer = true;
  // Moves what is drawn, in the world, but neither the nodes nor where they catch the pointer.
  std::optional<Mat4> nudge;
};

// A component that changes how the graphics at and below its node are drawn and hit.
class CanvasModifier {
 public:
  virtual void Modify(CanvasState& state) const = 0;

 protected:
  ~CanvasModifier() = default;
};

// Applies the modifiers on `node`.
void ApplyModifiers(const Node& node, CanvasState& state);
// The product of the `Tint`s on `node`.
Color TintOn(const Node& node);
// What the modifiers on `node` and above it add up to.
CanvasState CanvasStateAt(const Node& node);

}  // namespace lumora
