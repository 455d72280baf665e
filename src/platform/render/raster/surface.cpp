/*
 * Turns an SDL surface into a bitmap premultiplied by opacity, and frees the surface even if
 * conversion fails.
 */
#include "platform/render/raster/surface.h"

#include <SDL_surface.h>

namespace lumora {

Bitmap TakeSurface(SDL_Surface* surface) {
  if (!surface) return {};
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  if (!converted) return {};

  Bitmap bitmap(converted->w, converted->h);
  for (int y = 0; y < bitmap.height; ++y) {
    // Rows may be padded, so they are stepped by pitch.
    const uint8_t* in = static_cast<const uint8_t*>(converted->pixels) + y * converted->pitch;
    for (int x = 0; x < bitmap.width; ++x, in += sizeof(Pixel)) {
      // Adding 127 rounds to nearest: 200 at opacity 128 gives 100.
      const auto scaled = [in](int i) { return static_cast<uint8_t>((in[i] * in[3] + 127) / 255); };
      bitmap.At(x, y) = {scaled(0), scaled(1), scaled(2), in[3]};
    }
  }
  SDL_FreeSurface(converted);
  return bitmap;
}

}  // namespace lumora
