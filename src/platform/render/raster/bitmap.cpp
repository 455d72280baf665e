/*
 * Resamples, turns, blurs and lays over one another bitmaps of premultiplied pixels. Pixels are
 * mixed as floats from 0 to 1: `Channels` widens them, and `ToPixel` rounds them back and holds
 * red, green and blue at or below alpha. Resizing and blurring treat one axis at a time, and each
 * pass also swaps rows and columns, so passes must come in pairs to leave the picture upright.
 * Work given to `PaintInBands` is split so that no two bands write the same element.
 */
#include "platform/render/raster/bitmap.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "platform/render/raster/bands.h"

namespace lumora {
namespace {

Vec4 Channels(Pixel pixel) { return Vec4(pixel.r, pixel.g, pixel.b, pixel.a) / 255.0f; }

// The weight is 1 at 0 and falls to 0 at 1 and beyond 2. Between 1 and 2 it is slightly negative,
// for example -0.0625 at 1.5, which keeps edges sharper but lets sums overshoot.
float CatmullRom(float x) {
  x = std::abs(x);
  if (x < 1) return (1.5f * x - 2.5f) * x * x + 1;
  if (x < 2) return ((-0.5f * x + 2.5f) * x - 4) * x + 2;
  return 0;
}

// Resamples the rows to `length` and turns them into columns, so two passes do both axes.
Bitmap ResampleAndTranspose(const Bitmap& source, int length) {
  Bitmap result(source.height, length);
  const float step = static_cast<float>(source.width) / length;
  // When shrinking, the kernel widens with the step so that no source pixel is skipped: from 400
  // to 100 pixels the step is 4 and 8 pixels on either side count. When enlarging it stays at 1
  // and interpolates.
  const float spread = std::max(step, 1.0f);
  PaintInBands(length, source.height, [&](int firstOut, int endOut) {
    std::vector<float> weights;
    for (int out = firstOut; out < endOut; ++out) {
      // Pixel centres are matched, not corners: with a step of 4, output 0 is centred on 1.5, the
      // middle of source pixels 0 to 3.
      const float centre = (out + 0.5f) * step - 0.5f;
      const int first = std::max(0, static_cast<int>(std::ceil(centre - 2 * spread)));
      const int last = std::min(source.width - 1, static_cast<int>(centre + 2 * spread));
      weights.clear();
      float total = 0;
      for (int x = first; x <= last; ++x) {
        total += weights.emplace_back(CatmullRom((x - centre) / spread));
      }
      for (int y = 0; y < source.height; ++y) {
        Vec4 sum(0);
        for (int x = first; x <= last; ++x) sum += Channels(source.At(x, y)) * weights[x - first];
        // Dividing by the total makes up for weights cut off at the borders, so edges do not
        // darken.
        result.At(y, out) = ToPixel(sum / total);
      }
    }
  });
  return result;
}

// Averages each value with the `reach` on either side of it in its row, and transposes.
std::vector<float> BoxBlurAndTranspose(const std::vector<float>& values, int width, int reach) {
  const int height = static_cast<int>(values.size()) / width;
  std::vector<float> result(values.size());
  PaintInBands(height, width, [&](int first, int end) {
    for (int y = first; y < end; ++y) {
      const float* row = &values[static_cast<size_t>(y) * width];
      float sum = 0;
      // The window slides from before the row, so its sum is already filled when x reaches 0.
      // Values beyond the ends count as zero while the divisor stays whole: with a reach of 1, the
      // row 3, 6, 9 gives 3, 6, 5.
      for (int x = -reach; x < width; ++x) {
        if (x + reach < width) sum += row[x + reach];
        if (x - reach > 0) sum -= row[x - reach - 1];
        if (x >= 0) result[static_cast<size_t>(x) * height + y] = sum / (2 * reach + 1);
      }
    }
  });
  return result;
}

}  // namespace

Bitmap Resized(const Bitmap& source, int width, int height) {
  if (source.IsEmpty() || width <= 0 || height <= 0) return {};
  // An equal size is copied exactly, without filtering.
  if (width == source.width && height == source.height) return source;
  return ResampleAndTranspose(ResampleAndTranspose(source, width), height);
}

// Each channel is pushed towards the nearer of the extremes around it, which steepens an edge and
// leaves an even slope as it is.
Bitmap ResizedCrisply(const Bitmap& source, int width, int height) {
  Bitmap soft = Resized(source, width, height);
  if (soft.IsEmpty() || width <= source.width) return soft;
  const float enlargement = static_cast<float>(width) / source.width;
  // Sharpening grows with the enlargement: none at 1, half at 1.25, full from 1.5.
  const float strength = Clamp01(2 * (enlargement - 1));
  // About one source pixel, measured in pixels of the result.
  const int reach = static_cast<int>(std::lround(enlargement));
  Bitmap crisp(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      Vec4 least(1), most(0);
      for (const int dy : {-reach, 0, reach}) {
        for (const int dx : {-reach, 0, reach}) {
          const Vec4 near = Channels(
              soft.At(std::clamp(x + dx, 0, width - 1), std::clamp(y + dy, 0, height - 1)));
          least = glm::min(least, near);
          most = glm::max(most, near);
        }
      }
      const Vec4 here = Channels(soft.At(x, y));
      // A channel halfway between the extremes stays there, while one a quarter of the way up
      // moves down to about 0.16. The small addend keeps `smoothstep` from dividing by zero where
      // all nine samples are equal.
      const Vec4 steep = glm::mix(least, most, glm::smoothstep(least, most + 1e-4f, here));
      crisp.At(x, y) = ToPixel(glm::mix(here, steep, strength));
    }
  }
  return crisp;
}

Bitmap Rotated(const Bitmap& source, float degrees) {
  const float cos = std::cos(glm::radians(degrees));
  const float sin = std::sin(glm::radians(degrees));
  Bitmap result(static_cast<int>(std::abs(source.width * cos) + std::abs(source.height * sin)) + 2,
                static_cast<int>(std::abs(source.width * sin) + std::abs(source.height * cos)) + 2);
  // Outside the source everything is transparent, so the turned edges blend into nothing.
  const auto read = [&](int x, int y) {
    const bool inside = x >= 0 && y >= 0 && x < source.width && y < source.height;
    return inside ? Channels(source.At(x, y)) : Vec4(0);
  };
  PaintInBands(result.height, result.width, [&](int first, int end) {
    for (int y = first; y < end; ++y) {
      for (int x = 0; x < result.width; ++x) {
        const Vec2 to = Vec2(x, y) - Vec2(result.width - 1, result.height - 1) * 0.5f;
        // Each result pixel is traced back into the source, which leaves no holes. At 90 degrees
        // the top of the result reads the right edge of the source.
        const Vec2 from = Vec2(to.x * cos - to.y * sin, to.x * sin + to.y * cos) +
                          Vec2(source.width - 1, source.height - 1) * 0.5f;
        // Rounds down rather than towards zero, so -0.3 lies in cell -1 with a part of 0.7.
        const glm::ivec2 cell(glm::floor(from));
        const Vec2 part = from - Vec2(cell);
        result.At(x, y) = ToPixel(glm::mix(
            glm::mix(read(cell.x, cell.y), read(cell.x + 1, cell.y), part.x),
            glm::mix(read(cell.x, cell.y + 1), read(cell.x + 1, cell.y + 1), part.x), part.y));
      }
    }
  });
  return result;
}

Bitmap Silhouette(const Bitmap& source, const Color& color, float radius, float density) {
  // Three box blurs are close to a Gaussian one.
  constexpr int kPasses = 3;
  if (source.IsEmpty()) return {};
  std::vector<float> alpha(source.pixels.size());
  for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = source.pixels[i].a / 255.0f;
  for (int pass = 0; pass < kPasses; ++pass) {
    // The three reaches add up to the whole part of the radius: 4 gives 1, 1 and 2. A radius below
    // 1 blurs nothing.
    const int reach = (static_cast<int>(radius) + pass) / kPasses;
    if (reach <= 0) continue;
    // The inner pass returns the columns as rows, so the outer one takes the height as its row
    // width. The size never grows, so a blur needs an empty margin around the source.
    alpha =
        BoxBlurAndTranspose(BoxBlurAndTranspose(alpha, source.width, reach), source.height, reach);
  }
  Bitmap result(source.width, source.height);
  const Vec4 ink = Premultiplied(color);
  for (size_t i = 0; i < alpha.size(); ++i) {
    result.pixels[i] = ToPixel(ink * std::min(alpha[i] * density, 1.0f));
  }
  return result;
}

void Composite(Bitmap& target, const Bitmap& source, int left, int top, float opacity) {
  // Only the overlap is visited, so `left` and `top` may be negative.
  const int right = std::min(target.width, left + source.width);
  const int bottom = std::min(target.height, top + source.height);
  const int firstRow = std::max(top, 0), firstColumn = std::max(left, 0);
  PaintInBands(bottom - firstRow, right - firstColumn, [&](int first, int end) {
    for (int y = firstRow + first; y < firstRow + end; ++y) {
      for (int x = firstColumn; x < right; ++x) {
        const Pixel over = source.At(x - left, y - top);
        if (over.a == 0) continue;
        Pixel& under = target.At(x, y);
        // Where nothing would be mixed, the pixel is copied as it is.
        if (opacity == 1 && (over.a == 255 || under.a == 0)) {
          under = over;
          continue;
        }
        // At opacity 0.5, a pixel of alpha 0.5 adds a quarter and leaves three quarters of what
        // lies under it.
        const Vec4 faded = Channels(over) * opacity;
        under = ToPixel(faded + Channels(under) * (1 - faded.a));
      }
    }
  });
}

}  // namespace lumora
