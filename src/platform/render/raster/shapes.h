#pragma once

#include "platform/render/raster/art.h"
#include "platform/render/raster/bitmap.h"

namespace lumora {

// Draws a panel, ellipse, polygon, wheel, halo or rays over `width` x `height` pixels, at `scale`
// pixels to a design pixel.
Bitmap PaintShape(const Art& art, int width, int height, float scale);

}  // namespace lumora
