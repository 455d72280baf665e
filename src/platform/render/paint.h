#pragma once

#include "platform/base/color.h"

namespace lumora {

class Binder;

// Changes the colours of what is drawn.
struct ColorEffect {
  // Declares the members below as fields of the component that holds the effect.
  void Bind(Binder& b);

  bool operator==(const ColorEffect&) const = default;

  float hue = 0;         // Degrees round the colour wheel.
  float saturation = 1;  // 0 is grey.
  float value = 1;       // 2 is twice as bright.
  float flash = 0;       // 1 is a white silhouette.
};

struct Paint {
  Color color{1, 1, 1, 1};
  bool additive = false;  // Adds light in place of covering.
  ColorEffect effect;
};

}  // namespace lumora
