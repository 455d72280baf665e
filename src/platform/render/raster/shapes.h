#pragma once

#include "platform/render/raster/art.h"
#include "platform/render/raster/bitmap.h"

namespace lumora {

// Draws a panel, ellipse, polygon, wheel, halo or rays over `width` x `height` pixels, at `scale`
// pixels to a design pixel.
Bitmap PaintShape(const Art& art, int width, int height, float scale);

// A rectangle of pixels, from the top-left corner.
struct PixelBox {
  int left = 0, top = 0, width = 0, height = 0;
};

// Only the part of that shape within `part`, with the pixels that the whole would have there: a
// layer may be far larger than the picture that shows a piece of it.
Bitmap PaintShape(const Art& art, int width, int height, float scale, const PixelBox& part);

}  // namespace lumora
