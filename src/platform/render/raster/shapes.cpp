/*
 * Works out the colour of a picture pixel by pixel from a point's place in the shape. PaintShape
 * builds one Shape for the whole picture and asks ColorAt for the pixels of the wanted part, in
 * bands of rows. Halo and rays fade out by themselves; the other kinds go through Distance. Points
 * count from the centre with y upwards, and colours are premultiplied by opacity.
 */
#include "platform/render/raster/shapes.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <numbers>

#include "platform/render/raster/bands.h"

// Every shape is a signed distance from its edge, in pixels and negative inside. Smooth edges,
// borders, bevels and gloss all follow from that one number.

namespace lumora {
namespace {

constexpr float kFullTurn = 2 * std::numbers::pi_v<float>;

// Spreads the edge over one pixel: half a pixel inside gives 1, the edge itself 0.5, half a pixel
// outside 0.
float Coverage(float distance) { return Clamp01(0.5f - distance); }

// Measures from a box shrunk by the radius, then takes the radius off, which rounds the corners.
// With half (50, 20) and radius 5, point (0, 18) gives `beyond` (-45, 3) and so 3 - 5 = -2.
float PanelDistance(Vec2 point, Vec2 half, float radius) {
  const Vec2 beyond = glm::abs(point) - half + radius;
  return glm::length(glm::max(beyond, 0.0f)) + std::min(std::max(beyond.x, beyond.y), 0.0f) -
         radius;
}

// An estimate that is exact for a circle: half 10 and point (8, 0) give 0.8 * -0.2 / 0.08 = -2.
// The centre has no slope to divide by, so it takes the shorter half.
float EllipseDistance(Vec2 point, Vec2 half) {
  const float reach = glm::length(point / half);
  const float slope = glm::length(point / (half * half));
  return slope > 0 ? reach * (reach - 1) / slope : -std::min(half.x, half.y);
}

// Corners are fractions of `half`, and there must be at least one. `nearest` stays squared until
// the end.
float PolygonDistance(Vec2 point, const std::vector<Vec2>& corners, Vec2 half) {
  float nearest = INFINITY;
  bool inside = false;
  Vec2 from = corners.back() * half;
  for (const Vec2 corner : corners) {
    const Vec2 to = corner * half, edge = to - from, offset = point - from;
    const float along = Clamp01(glm::dot(offset, edge) / std::max(glm::dot(edge, edge), 1e-6f));
    const Vec2 gap = offset - edge * along;
    nearest = std::min(nearest, glm::dot(gap, gap));
    // Each edge crossed to the right of the point flips `inside`. The edge spans the point's
    // height here, so edge.y is not zero.
    if ((from.y > point.y) != (to.y > point.y) && offset.x < edge.x * offset.y / edge.y) {
      inside = !inside;
    }
    from = to;
  }
  return inside ? -std::sqrt(nearest) : std::sqrt(nearest);
}

// How many sectors lie clockwise between straight up and the point.
float SectorAt(Vec2 point, int count) {
  // The swapped arguments make straight up zero. A point to the left is at -0.25 turns, which
  // wraps to 0.75: 6 of 8 sectors.
  const float turns = std::atan2(point.x, point.y) / kFullTurn;
  return (turns - std::floor(turns)) * count;
}

// Lays white (`amount` above 0) or black over a colour, within its own opacity.
Vec4 Lit(Vec4 color, float amount) {
  const Vec3 light(amount > 0 ? color.a : 0);
  return {glm::mix(Vec3(color), light, Clamp01(std::abs(amount))), color.a};
}

// Keeps a reference to the art, which must outlive it.
class Shape {
 public:
  Shape(const Art& art, Vec2 half, float scale)
      : m_art(art),
        m_half(half),
        m_scale(scale),
        m_radius(std::min({art.radius * scale, half.x, half.y})),
        m_border(art.border.width * scale) {}

  Vec4 ColorAt(Vec2 point) const {
    if (m_art.kind == Art::Kind::Halo) return Halo(point);
    if (m_art.kind == Art::Kind::Rays) return Rays(point);

    const float distance = Distance(point);
    if (Coverage(distance) == 0) return Vec4(0);
    Vec4 color = m_art.kind == Art::Kind::Wheel ? Sector(point) : Filled(m_art.fill, point);
    if (m_art.bevel > 0) color = Lit(color, Bevel(point));
    if (m_art.gloss > 0) color = Lit(color, Gloss(point, distance));
    // Shifting the distance by the border's width moves the edge inwards. With a border of 4, a
    // point at -2 has coverage 0 and shows the border, one at -6 has coverage 1 and shows the
    // fill.
    if (m_border > 0 && Coverage(distance + m_border) < 1) {
      color = glm::mix(Filled(m_art.border.fill, point), color, Coverage(distance + m_border));
    }
    return color * Coverage(distance);
  }

 private:
  float Distance(Vec2 point) const {
    switch (m_art.kind) {
      case Art::Kind::Panel: return PanelDistance(point, m_half, m_radius);
      case Art::Kind::Polygon:
        // Shrinking the polygon first makes room for the radius that is then added all round to
        // round its corners.
        return PolygonDistance(point, m_art.corners, m_half - m_radius) - m_radius;
      default: return EllipseDistance(point, m_half);
    }
  }

  Vec4 Filled(const Gradient& fill, Vec2 point) const {
    const Vec2 unit = point / m_half;
    switch (fill.direction) {
      case Gradient::Direction::Down: return fill.PremultipliedAt(0.5f - unit.y / 2);
      case Gradient::Direction::Across: return fill.PremultipliedAt(0.5f + unit.x / 2);
      case Gradient::Direction::Radial: break;
    }
    // A panel's corners lie at length sqrt(2) in these units, so its last stop falls there and not
    // at the sides.
    const float farthest = m_art.kind == Art::Kind::Panel ? std::numbers::sqrt2_v<float> : 1;
    return fill.PremultipliedAt(glm::length(unit) / farthest);
  }

  // Light along the top edge and shade along the bottom one.
  float Bevel(Vec2 point) const {
    constexpr float kLight = 0.5f, kShade = 0.35f;
    const float depth = m_art.bevel * m_scale;
    // Probes a point shifted up or down: where that lands beyond the border's inner edge, the
    // pixel is near it. With a depth of 8, light is full up to 4 pixels below the top edge and
    // gone at 8.
    const auto nearEdge = [&](float dy) {
      return Clamp01((Distance(point + Vec2(0, dy)) + m_border) / (depth / 2) + 0.5f);
    };
    return kLight * nearEdge(depth * 0.75f) - kShade * nearEdge(-depth);
  }

  // A reflection over the upper half that stays a little inside the border.
  float Gloss(Vec2 point, float distance) const {
    constexpr float kGap = 2, kStrengthAtMiddle = 0.25f;
    return m_art.gloss * glm::mix(kStrengthAtMiddle, 1.0f, point.y / m_half.y) *
           Coverage(-point.y) * Coverage(distance + m_border + kGap * m_scale);
  }

  // The first sector is centred on straight up. Sectors darken towards the hub.
  Vec4 Sector(Vec2 point) const {
    constexpr float kHubShade = 0.45f, kSpokeToBorder = 0.2f;
    // Runs from 0.5 to `count` + 0.5, so the index must wrap: with 8 sectors, 8.2 is the first one
    // again.
    const float sector = SectorAt(point, m_art.count) + 0.5f;
    const std::vector<Color>& colors = m_art.fill.stops;
    const Vec4 color =
        Premultiplied(colors[static_cast<int>(sector) % m_art.count % colors.size()]);
    const Vec4 shaded = Lit(color, -kHubShade * Clamp01(1 - glm::length(point / m_half)));
    // The length of the arc to the nearest spoke, in pixels, so that spokes keep their width from
    // hub to rim.
    const float fromSpoke =
        std::abs(sector - std::round(sector)) * kFullTurn / m_art.count * glm::length(point);
    if (m_border == 0) return shaded;
    return glm::mix(shaded, Filled(m_art.border.fill, point),
                    Coverage(fromSpoke - std::max(m_border * kSpokeToBorder, 0.5f)));
  }

  Vec4 Halo(Vec2 point) const {
    const float reach = Clamp01(glm::length(point / m_half));
    const float fade = 1 - reach * reach;
    return m_art.fill.PremultipliedAt(reach) * (fade * fade * fade);
  }

  Vec4 Rays(Vec2 point) const {
    const float reach = Clamp01(glm::length(point / m_half));
    const float wave = std::cos(SectorAt(point, m_art.count) * kFullTurn);
    // The rays run together at the hub, where they would be thinner than a pixel.
    const float beam =
        glm::mix(1.0f, glm::smoothstep(-0.25f, 0.45f, wave), glm::smoothstep(0.0f, 0.25f, reach));
    return m_art.fill.PremultipliedAt(reach) * beam * (1 - glm::smoothstep(0.1f, 1.0f, reach));
  }

  const Art& m_art;
  Vec2 m_half;
  float m_scale;
  float m_radius;
  float m_border;
};

// An ordered dither, which keeps bands out of long dark gradients.
float Dither(int x, int y) {
  // The four thresholds average 0.5, the value used without dithering. Neither coordinate may be
  // negative, as the remainder is an index.
  constexpr float kPattern[2][2] = {{0.125f, 0.625f}, {0.875f, 0.375f}};
  return kPattern[y % 2][x % 2];
}

}  // namespace

Bitmap PaintShape(const Art& art, int width, int height, float scale) {
  return PaintShape(art, width, height, scale, {.width = width, .height = height});
}

Bitmap PaintShape(const Art& art, int width, int height, float scale, const PixelBox& part) {
  Bitmap bitmap(part.width, part.height);
  const Vec2 half = Vec2(width, height) / 2.0f;
  const Shape shape(art, half, scale);
  // Dithering would turn into streaks where a picture is stretched.
  const bool dithers = art.VariesAcross() || art.kind != Art::Kind::Panel;
  PaintInBands(part.height, part.width, [&](int first, int end) {
    for (int row = first; row < end; ++row) {
      const int y = part.top + row;
      for (int column = 0; column < part.width; ++column) {
        const int x = part.left + column;
        // Samples the pixel's centre in the whole picture, not in the part, so parts fit together.
        // In 100 x 40 pixels, the top-left one is at (-49.5, 19.5).
        const Vec4 color = shape.ColorAt({x + 0.5f - half.x, half.y - y - 0.5f});
        bitmap.At(column, row) = ToPixel(color, dithers ? Dither(x, y) : 0.5f);
      }
    }
  });
  return bitmap;
}

}  // namespace lumora
