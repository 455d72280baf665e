#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/render/gradient.h"
#include "platform/render/text_style.h"

namespace lumora {

// What a picture shows, at no resolution in particular. Lengths are design pixels and y points up.
struct Art {
  enum class Kind {
    Blank,
    Panel,
    Ellipse,
    Polygon,
    Wheel,
    Halo,
    Rays,
    Emoji,
    Svg,
    Image,
    Text,
    Layers
  };

  // A blurred copy of the shape behind it.
  struct Haze {
    float radius = 0;
    Color color;
  };

  // Where a layer lies in its parent.
  struct Layout {
    bool hasOwnSize = false;  // Else it fills the parent, less `inset` all round.
    float inset = 0;
    float scale = 1;
    Vec2 at{0};
    float rotation = 0;
  };

  // How far shadows and glows reach beyond the edges.
  float Margin() const;

  // For art that is drawn anew at every size, in place of being stretched: how far in from the
  // edges its corners reach.
  std::optional<float> CornerReach() const;

  // Whether resizable art differs from left to right between its corners.
  bool VariesAcross() const;

  // The edge of a raster of it, `rasterSize` design pixels large, that keeps its size when the
  // raster is stretched; none where the whole raster is stretched.
  Vec2 SlicedBorder(Vec2 rasterSize) const;

  Kind kind = Kind::Blank;
  Vec2 size{0};
  std::string source;  // The emoji, the text, or the contents of the file.
  Gradient fill;
  Stroke border;
  float radius = 0;
  float gloss = 0;
  float bevel = 0;
  float opacity = 1;
  float slice = 0;            // The edge of a file or drawing that keeps its size when stretched.
  int count = 0;              // Of rays or sectors.
  std::vector<Vec2> corners;  // Of a polygon, from -1 to 1.
  Haze shadow;
  Haze glow;
  TextStyle text;
  Layout layout;
  std::vector<Art> layers;
};

// Reads a picture's description, as docs/pictures.md gives it.
LUMORA_PLAIN_FIELD_TYPE(Art);

}  // namespace lumora
