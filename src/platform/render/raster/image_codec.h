#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/render/raster/bitmap.h"

namespace lumora {

bool IsPng(std::string_view bytes);

// The size that a PNG or JPEG file declares, read without decoding it. None for anything else,
// for a file that is cut short or fails its checksums, and for a side above `Bitmap::kMaxSide`.
std::optional<Vec2> ReadImageSize(std::string_view bytes);

// Empty when the bytes are not a sound PNG or JPEG file.
Bitmap DecodeImage(std::string_view bytes);

std::string EncodePng(const Bitmap& bitmap);

// The size that the root element declares by its view box, or else its width and height.
std::optional<Vec2> ReadSvgSize(std::string_view svg);

Bitmap RasterizeSvg(std::string_view svg, int width, int height);

}  // namespace lumora
