#pragma once

#include <optional>

#include "platform/base/color.h"
#include "platform/base/geometry.h"

namespace lumora {

// What a graphic inherits from the nodes above it.
struct CanvasState {
  Color tint = kWhite;
  float saturation = 1;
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

}  // namespace lumora
