/*
 * Reads the size that an image declares, and converts between encoded bytes and `Bitmap` through
 * SDL_image. Decoding and drawing an SVG both ask for the size first and give an empty bitmap when
 * there is none, so a picture with a side beyond `Bitmap::kMaxSide` is turned away before any
 * pixels are made. Encoding has no such result and throws when it fails.
 */
#include "platform/render/raster/image_codec.h"

#include <SDL_image.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <glm/glm.hpp>
#include <stdexcept>

#include "platform/render/raster/surface.h"

namespace lumora {
namespace {

constexpr std::string_view kPngStart = "\x89PNG\r\n\x1a\n";
constexpr std::string_view kJpegStart = "\xff\xd8";

// The bytes 0, 0, 1, 2 give 258. Callers keep `offset` within `bytes`, since `substr` throws
// beyond the end. The cast keeps a negative `char` from filling the upper bits.
uint32_t BigEndian(std::string_view bytes, size_t offset, size_t count) {
  uint32_t value = 0;
  for (const char byte : bytes.substr(offset, count))
    value = value << 8 | static_cast<uint8_t>(byte);
  return value;
}

// Walks the chunks to the last, checking each: length, type, data, checksum of type and data.
std::optional<Vec2> ReadPngSize(std::string_view bytes) {
  constexpr size_t kWord = 4;
  std::optional<Vec2> size;
  // A chunk takes 12 bytes besides its data, so fewer than that cannot hold another.
  for (bytes.remove_prefix(kPngStart.size()); bytes.size() >= 3 * kWord;) {
    const size_t length = BigEndian(bytes, 0, kWord);
    // Subtracting from the size, which is at least 12 here, avoids the overflow that adding to a
    // huge length could cause.
    if (length > bytes.size() - 3 * kWord) break;
    const std::string_view chunk = bytes.substr(kWord, kWord + length);
    const auto checksum = crc32_z(0, reinterpret_cast<const Bytef*>(chunk.data()), chunk.size());
    if (checksum != BigEndian(bytes, 2 * kWord + length, kWord)) break;
    // The size counts only once the end chunk is reached, so a file cut short gives none.
    if (chunk.starts_with("IEND")) return size;
    if (chunk.starts_with("IHDR") && length >= 2 * kWord) {
      // `chunk` begins with its type, so the width is at 4 and the height at 8.
      size = Vec2(BigEndian(chunk, kWord, kWord), BigEndian(chunk, 2 * kWord, kWord));
    }
    bytes.remove_prefix(3 * kWord + length);
  }
  return std::nullopt;
}

// Walks the segments to the frame header: marker, length, precision, height, width.
std::optional<Vec2> ReadJpegSize(std::string_view bytes) {
  constexpr uint32_t kBaselineFrame = 0xffc0, kProgressiveFrame = 0xffc2, kPadding = 0xffff;
  constexpr size_t kFrameHeaderSize = 9;
  for (size_t at = kJpegStart.size(); at + kFrameHeaderSize <= bytes.size();) {
    const uint32_t marker = BigEndian(bytes, at, 2);
    if (marker >= kBaselineFrame && marker <= kProgressiveFrame) {
      // Without an end marker further on, the file is cut short.
      if (bytes.find("\xff\xd9", at) == std::string_view::npos) break;
      return Vec2(BigEndian(bytes, at + 7, 2), BigEndian(bytes, at + 5, 2));
    }
    // The length includes its own two bytes but not the marker's: a length of 16 moves on by 18.
    // Padding is passed a byte at a time, as the marker may begin at the second byte.
    at += marker == kPadding ? 1 : 2 + BigEndian(bytes, at + 2, 2);
  }
  return std::nullopt;
}

std::optional<Vec2> IfUsable(std::optional<Vec2> size) {
  // Written so that a NaN, which an SVG attribute can yield, fails too.
  const auto fits = [](float side) { return side >= 1 && side <= Bitmap::kMaxSide; };
  return size && fits(size->x) && fits(size->y) ? size : std::nullopt;
}

// What follows the opening quote of an attribute; empty when the tag has none of that name.
std::string AttributeValue(std::string_view tag, const std::string& name) {
  // The leading space keeps "width" from matching inside "stroke-width". The 3 below skips that
  // space, the equals sign and the quote. The rest of the tag stays attached, since number parsing
  // stops at the closing quote.
  const size_t at = tag.find(' ' + name + '=');
  if (at == std::string_view::npos) return {};
  return std::string(tag.substr(std::min(tag.size(), at + name.size() + 3)));
}

SDL_RWops* Reader(std::string_view bytes) {
  // Reads the bytes in place, so they must outlive the reader.
  return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace

bool IsPng(std::string_view bytes) { return bytes.starts_with(kPngStart); }

std::optional<Vec2> ReadImageSize(std::string_view bytes) {
  if (IsPng(bytes)) return IfUsable(ReadPngSize(bytes));
  if (bytes.starts_with(kJpegStart)) return IfUsable(ReadJpegSize(bytes));
  return std::nullopt;
}

Bitmap DecodeImage(std::string_view bytes) {
  if (!ReadImageSize(bytes)) return {};
  // `SDL_TRUE` hands the reader over to the loader, which closes it.
  return TakeSurface(IMG_Load_RW(Reader(bytes), SDL_TRUE));
}

std::string EncodePng(const Bitmap& bitmap) {
  std::vector<Pixel> straight = bitmap.pixels;
  for (Pixel& pixel : straight) {
    // PNG stores colours not multiplied by alpha, so the rest are divided by it, rounding to
    // nearest: 64 at alpha 128 becomes 128. At 0 there is nothing to divide by, and at 255 nothing
    // changes.
    if (pixel.a == 0 || pixel.a == 255) continue;
    for (uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b}) {
      *channel = static_cast<uint8_t>(std::min(255, (*channel * 255 + pixel.a / 2) / pixel.a));
    }
  }

  std::string png;
  // A stream that appends whatever is written to `png`. It lives on the stack, so the encoder is
  // told not to close it.
  SDL_RWops writer{};
  writer.hidden.unknown.data1 = &png;
  writer.seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return 0; };
  writer.write = [](SDL_RWops* self, const void* data, size_t size, size_t count) {
    static_cast<std::string*>(self->hidden.unknown.data1)
        ->append(static_cast<const char*>(data), size * count);
    return count;
  };
  // The surface borrows the pixels of `straight`, which must stay alive and unmoved until it is
  // saved.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      straight.data(), bitmap.width, bitmap.height, 32,
      bitmap.width * static_cast<int>(sizeof(Pixel)), SDL_PIXELFORMAT_RGBA32);
  const bool saved = surface && IMG_SavePNG_RW(surface, &writer, SDL_FALSE) == 0;
  SDL_FreeSurface(surface);
  if (!saved) throw std::runtime_error(std::string("cannot encode a PNG: ") + SDL_GetError());
  return png;
}

std::optional<Vec2> ReadSvgSize(std::string_view svg) {
  const size_t start = svg.find("<svg");
  if (start == std::string_view::npos) return std::nullopt;
  std::string tag(svg.substr(start, svg.find('>', start) - start));
  // Attributes may stand on separate lines and numbers be parted by commas; with spaces instead,
  // both the search and the scan below find them.
  std::ranges::replace_if(tag, [](char c) { return c == ',' || c == '\n' || c == '\t'; }, ' ');

  Vec2 size(0);
  // The two skipped numbers are not counted, so 2 means that both sides were read. A missing
  // attribute gives an empty string and leads to the width and height.
  if (std::sscanf(AttributeValue(tag, "viewBox").c_str(), "%*f %*f %f %f", &size.x, &size.y) != 2) {
    size = {std::strtof(AttributeValue(tag, "width").c_str(), nullptr),
            std::strtof(AttributeValue(tag, "height").c_str(), nullptr)};
  }
  return IfUsable(size);
}

Bitmap RasterizeSvg(std::string_view svg, int width, int height) {
  const std::optional<Vec2> size = ReadSvgSize(svg);
  if (!size) return {};
  // The loader keeps the proportions: draw it large enough for both sides, then fit it.
  const float largest = Bitmap::kMaxSide / std::max(size->x, size->y);
  // A 24 by 12 drawing wanted at 48 by 48 is scaled by 4 to 96 by 48, then squeezed to fit.
  // `largest` keeps the longer side within the limit.
  const float scale = std::min(std::max(width / size->x, height / size->y), largest);
  const glm::ivec2 drawn(glm::ceil(*size * scale));
  SDL_RWops* reader = Reader(svg);
  const Bitmap bitmap = TakeSurface(IMG_LoadSizedSVG_RW(reader, drawn.x, drawn.y));
  // Unlike `IMG_Load_RW` above, this loader leaves the reader open.
  SDL_RWclose(reader);
  return Resized(bitmap, width, height);
}

}  // namespace lumora
