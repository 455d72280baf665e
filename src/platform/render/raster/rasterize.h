#pragma once

#include "platform/render/raster/art.h"
#include "platform/render/raster/bitmap.h"

namespace lumora {

class Fonts;

struct Raster {
  Bitmap bitmap;
  int margin = 0;  // Pixels on every side that hold only shadow and glow.
};

// Draws `art` over `size` design pixels, at `scale` pixels to each.
Raster Rasterize(const Art& art, Vec2 size, float scale, Fonts& fonts);

}  // namespace lumora
