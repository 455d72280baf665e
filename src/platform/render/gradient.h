#pragma once

#include <vector>

#include "platform/templates/field_type.h"

namespace lumora {

// One colour, or several at even steps.
struct Gradient {
  enum class Direction { Down, Across, Radial };

  // The colour at `position` between 0 and 1, its red, green and blue multiplied by its alpha.
  Vec4 PremultipliedAt(float position) const;

  std::vector<Color> stops;  // None is white.
  Direction direction = Direction::Down;
};

// The border of a shape or the outline of a letter.
struct Stroke {
  float width = 0;
  Gradient fill;
};

// "#rgb", ["#top", "#bottom"], {"across": [...]} or {"radial": [...]}.
LUMORA_PLAIN_FIELD_TYPE(Gradient);
LUMORA_PLAIN_FIELD_TYPE(Stroke);  // [width, fill].

}  // namespace lumora
