#pragma once

#include "platform/render/raster/bitmap.h"

struct SDL_Surface;

namespace lumora {

// Copies the pixels out of a surface and frees it. No surface gives an empty bitmap.
Bitmap TakeSurface(SDL_Surface* surface);

}  // namespace lumora
