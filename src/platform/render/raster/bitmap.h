#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/base/color.h"
#include "platform/base/geometry.h"

namespace lumora {

// A colour whose red, green and blue are already multiplied by its alpha.
struct Pixel {
  uint8_t r = 0, g = 0, b = 0, a = 0;

  bool operator==(const Pixel&) const = default;
};

// Pixels in memory, the top row first.
struct Bitmap {
  static constexpr int kMaxSide = 4096;

  Bitmap() = default;
  Bitmap(int width, int height)
      : width(width), height(height), pixels(static_cast<size_t>(width) * height) {}

  bool IsEmpty() const { return pixels.empty(); }
  Pixel& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  const Pixel& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;
};

// Red, green and blue multiplied by alpha: the form in which colours are mixed.
inline Vec4 Premultiplied(const Color& color) {
  return {color.r * color.a, color.g * color.a, color.b * color.a, color.a};
}

// `rounding`, between 0 and 1, is added before the fraction is cut off; varying it dithers.
inline Pixel ToPixel(Vec4 premultiplied, float rounding = 0.5f) {
  const float alpha = std::clamp(premultiplied.a, 0.0f, 1.0f);
  const auto byte = [=](float value) {
    return static_cast<uint8_t>(std::clamp(value, 0.0f, alpha) * 255 + rounding);
  };
  return {byte(premultiplied.r), byte(premultiplied.g), byte(premultiplied.b), byte(alpha)};
}

// A smooth copy at another size.
Bitmap Resized(const Bitmap& source, int width, int height);

// Like `Resized`, but an enlargement keeps its edges crisp. For flat art such as emoji.
Bitmap ResizedCrisply(const Bitmap& source, int width, int height);

// A copy turned anticlockwise about its centre, on a bitmap large enough to hold it.
Bitmap Rotated(const Bitmap& source, float degrees);

// The shape of `source` in one colour, blurred over `radius` pixels. A `density` above 1 keeps it
// opaque further out.
Bitmap Silhouette(const Bitmap& source, const Color& color, float radius, float density);

// Lays `source` over `target` with its top-left corner at (left, top).
void Composite(Bitmap& target, const Bitmap& source, int left, int top, float opacity = 1);

}  // namespace lumora
