#include "platform/render/draw_list.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <glm/glm.hpp>
#include <optional>

#include "platform/render/atlas.h"
#include "platform/render/raster/art.h"
#include "platform/render/raster/fonts.h"
#include "platform/render/text_layout.h"

namespace lumora {

// A rectangle and the part of a texture that covers it.
struct DrawList::Cell {
  Vec2 UvAt(Vec2 point) const { return glm::mix(uv.min, uv.max, (point - rect.min) / rect.Size()); }

  Rect rect;
  Rect uv;
};

namespace {

float Larger(Vec2 v) { return std::max(v.x, v.y); }

std::array<Vec2, 4> CornersOf(const Rect& rect) {
  return {rect.min, Vec2(rect.max.x, rect.min.y), rect.max, Vec2(rect.min.x, rect.max.y)};
}

// Sizes within a few percent share a raster, whose middle is stretched to make up the rest.
float RasterLength(float length) {
  constexpr float kStepsPerDoubling = 32;
  length = std::clamp<float>(length, 1, Bitmap::kMaxSide);
  const float step = std::max(1.0f, std::exp2(std::floor(std::log2(length))) / kStepsPerDoubling);
  return std::floor(length / step) * step;
}

// How a picture is made to cover a rectangle.
struct Fit {
  Vec2 rasterSize;
  Vec2 stretch{1};  // Of the whole, shadow included.
  Vec2 border{0};   // The edge that is not stretched.
};

Fit FitTo(const Art& art, Vec2 size) {
  constexpr float kStretchedMiddle = 4;
  const std::optional<float> corner = art.CornerReach();
  if (!corner) {
    if (art.slice == 0) return {art.size, size / art.size};
    return {.rasterSize = art.size, .border = art.SlicedBorder(art.size)};
  }
  Vec2 raster(RasterLength(size.x), RasterLength(size.y));
  const float reach = std::ceil(std::min(*corner, raster.y / 2 + art.Margin()));
  if (!art.VariesAcross()) raster.x = std::min(raster.x, 2 * reach + kStretchedMiddle);
  if (reach == 0 && art.layers.empty() && art.gloss == 0 && art.fill.stops.size() <= 1) {
    raster = Vec2(kStretchedMiddle);
  }
  return {.rasterSize = raster, .border = art.SlicedBorder(raster)};
}

// The part of a convex polygon that lies within `rect`.
std::vector<Vec2> Clipped(std::vector<Vec2> polygon, const Rect& rect) {
  for (int side = 0; side < 4; ++side) {
    const int axis = side % 2;
    const auto depth = [&](Vec2 p) {
      return side < 2 ? p[axis] - rect.min[axis] : rect.max[axis] - p[axis];
    };
    std::vector<Vec2> kept;
    for (size_t i = 0; i < polygon.size(); ++i) {
      const Vec2 from = polygon[i], to = polygon[(i + 1) % polygon.size()];
      if (depth(from) >= 0) kept.push_back(from);
      if ((depth(from) >= 0) != (depth(to) >= 0)) {
        kept.push_back(glm::mix(from, to, depth(from) / (depth(from) - depth(to))));
      }
    }
    polygon = std::move(kept);
  }
  return polygon;
}

// The part of a region that is opaque and stays so when filtered; empty (min above max) where there
// is none.
Rect OpaqueUv(const AtlasRegion& region) {
  if (region.opaqueInset < 0 || region.pixels.x == 0) return {Vec2(1), Vec2(0)};
  const Vec2 low = glm::min(region.uvBottomLeft, region.uvTopRight);
  const Vec2 high = glm::max(region.uvBottomLeft, region.uvTopRight);
  const Vec2 inset = (high - low) / region.pixels * static_cast<float>(region.opaqueInset);
  return {low + inset, high - inset};
}

bool Covers(const Rect& outer, const Rect& uv) {
  const Vec2 low = glm::min(uv.min, uv.max), high = glm::max(uv.min, uv.max);
  return low.x >= outer.min.x && low.y >= outer.min.y && high.x <= outer.max.x &&
         high.y <= outer.max.y;
}

// Whole pixels, from the left and bottom up to the right and top, which are not included.
using PixelRect = glm::ivec4;

bool IsEmpty(const PixelRect& rect) { return rect.x >= rect.z || rect.y >= rect.w; }

int64_t AreaOf(const PixelRect& rect) {
  return IsEmpty(rect) ? 0 : int64_t{rect.z - rect.x} * (rect.w - rect.y);
}

PixelRect Within(const PixelRect& a, const PixelRect& b) {
  return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

bool Holds(const PixelRect& outer, const PixelRect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.z <= outer.z && inner.w <= outer.w;
}

// Adds what lies of `rect` outside `hole`, in up to four rectangles.
void AddOutside(const PixelRect& rect, const PixelRect& hole, std::vector<PixelRect>& pieces) {
  const PixelRect cut = Within(rect, hole);
  if (IsEmpty(cut)) {
    pieces.push_back(rect);
    return;
  }
  for (const PixelRect& piece :
       {PixelRect(rect.x, rect.y, rect.z, cut.y), PixelRect(rect.x, cut.w, rect.z, rect.w),
        PixelRect(rect.x, cut.y, cut.x, cut.w), PixelRect(cut.z, cut.y, rect.z, cut.w)}) {
    if (!IsEmpty(piece)) pieces.push_back(piece);
  }
}

// The pixels that the points' triangle may touch, within `clip`. A pixel is filled where its
// middle lies inside, so this is at least half a pixel wider than the triangle on every side. A
// point that is not finite lies behind the eye, and the triangle may then touch all of the clip.
PixelRect Footprint(const std::array<Vec2, 3>& points, const PixelRect& clip) {
  Vec2 low(INFINITY), high(-INFINITY);
  for (const Vec2 point : points) {
    if (!std::isfinite(point.x)) return clip;
    low = glm::min(low, point);
    high = glm::max(high, point);
  }
  // Rounding and limiting to whole pixels may be taken in either order, and limited first the
  // value fits an int.
  const auto limited = [](float edge, int from, int to) {
    return std::fmin(std::fmax(edge, static_cast<float>(from)), static_cast<float>(to));
  };
  const auto floor = [&](float edge, int from, int to) {
    const float value = limited(edge, from, to);
    const int cut = static_cast<int>(value);
    return cut - (value < static_cast<float>(cut));
  };
  const auto ceil = [&](float edge, int from, int to) {
    const float value = limited(edge, from, to);
    const int cut = static_cast<int>(value);
    return cut + (value > static_cast<float>(cut));
  };
  return Within(clip, {floor(low.x, clip.x, clip.z), floor(low.y, clip.y, clip.w),
                       ceil(high.x, clip.x, clip.z), ceil(high.y, clip.y, clip.w)});
}

// The pixels that a quad surely fills when it lies upright on the screen, its corners given round
// it; empty for any other shape. The slack is wider than the rasteriser's snapping of corners.
PixelRect Interior(const std::array<Vec2, 4>& corners, const PixelRect& clip) {
  constexpr float kSlack = 1 / 64.0f;
  Vec2 low(INFINITY), high(-INFINITY);
  for (const Vec2 corner : corners) {
    if (!std::isfinite(corner.x)) return {};
    low = glm::min(low, corner);
    high = glm::max(high, corner);
  }
  const auto at = [&](float value, float edge) { return std::abs(value - edge) <= kSlack; };
  const auto side = [&](Vec2 corner) {
    const bool right = at(corner.x, high.x), top = at(corner.y, high.y);
    return (right || at(corner.x, low.x)) && (top || at(corner.y, low.y))
               ? std::optional(glm::bvec2(right, top))
               : std::nullopt;
  };
  std::array<glm::bvec2, 4> sides;
  for (size_t i = 0; i < 4; ++i) {
    const std::optional<glm::bvec2> found = side(corners[i]);
    if (!found) return {};
    sides[i] = *found;
  }
  // The diagonals join opposite corners, or the two triangles would not make up the rectangle.
  for (size_t i = 0; i < 2; ++i) {
    if (sides[i] == sides[i + 2] || sides[i].x == sides[i + 2].x || sides[i].y == sides[i + 2].y)
      return {};
  }
  const auto first = [](float edge) { return static_cast<int>(std::ceil(edge + kSlack - 0.5f)); };
  const auto end = [](float edge) {
    return static_cast<int>(std::floor(edge - kSlack - 0.5f)) + 1;
  };
  const Vec2 limit(clip.z, clip.w);
  low = glm::clamp(low, Vec2(clip.x, clip.y) - 1.0f, limit + 1.0f);
  high = glm::clamp(high, Vec2(clip.x, clip.y) - 1.0f, limit + 1.0f);
  return Within(clip, {first(low.x), first(low.y), end(high.x), end(high.y)});
}

// What the shader makes of `ink` sampling a texture of this one colour.
Pixel Sampling(Pixel ink, Pixel texel) {
  const auto times = [](uint8_t a, uint8_t b) {
    return static_cast<uint8_t>(static_cast<float>(a) * static_cast<float>(b) / 255 + 0.5f);
  };
  return {times(ink.r, texel.r), times(ink.g, texel.g), times(ink.b, texel.b),
          times(ink.a, texel.a)};
}

}  // namespace

double AreaWithin(const std::array<Vec2, 3>& triangle, const Rect& rect) {
  // Each side of the rectangle cuts off a corner at most, adding one to the count.
  std::array<Vec2, 8> polygon, kept;
  std::copy(triangle.begin(), triangle.end(), polygon.begin());
  size_t count = 3;
  for (int side = 0; side < 4 && count > 0; ++side) {
    const int axis = side % 2;
    const auto depth = [&](Vec2 p) {
      return side < 2 ? p[axis] - rect.min[axis] : rect.max[axis] - p[axis];
    };
    size_t keptCount = 0;
    for (size_t i = 0; i < count; ++i) {
      const Vec2 from = polygon[i], to = polygon[(i + 1) % count];
      if (depth(from) >= 0) kept[keptCount++] = from;
      if ((depth(from) >= 0) != (depth(to) >= 0)) {
        kept[keptCount++] = glm::mix(from, to, depth(from) / (depth(from) - depth(to)));
      }
    }
    polygon = kept;
    count = keptCount;
  }
  double twiceArea = 0;
  for (size_t i = 0; i < count; ++i) {
    const Vec2 from = polygon[i], to = polygon[(i + 1) % count];
    twiceArea += double{from.x} * to.y - double{to.x} * from.y;
  }
  return std::abs(twiceArea) / 2;
}

void DrawList::BeginFrame(Vec2 screenSize) {
  // Texts not drawn for this many frames are forgotten: most were replaced by others.
  constexpr int64_t kTextKeptFrames = 60;
  m_atlas.Trim();
  if (++m_frame % kTextKeptFrames == 0) {
    std::erase_if(m_drawnTexts, [&](const auto& entry) {
      return entry.second.frame + kTextKeptFrames < m_frame;
    });
  }
  m_screenSize = screenSize;
  m_tint = kWhite;
  Clear(kBlack);
  SetView(Mat4(1));
}

void DrawList::SetView(const Mat4& worldToClip) {
  m_worldToClip = m_localToClip = worldToClip;
  m_bend = 0;
  m_clips = {glm::ivec4(0, 0, m_screenSize)};
}

void DrawList::Clear(const Color& color) {
  m_background = color;
  m_vertices.clear();
  m_indices.clear();
  m_batches.clear();
}

void DrawList::SetTransform(const Mat4& localToWorld) {
  m_localToClip = m_worldToClip * localToWorld;
}

void DrawList::PushClip(const Rect& rect) {
  const Rect bounds = ScreenBounds(rect);
  const Vec4 outer(m_clips.back());
  // Within the outer clip, which lies on the screen, so never negative: there a float plus a half
  // is exact as a double, and truncating it gives what `std::lround` gives, without a call into the
  // maths library for every corner of every clip of every frame.
  const auto rounded = [](float within) {
    return static_cast<int>(static_cast<double>(within) + 0.5);
  };
  const auto limited = [&](Vec2 point) {
    return glm::ivec2(rounded(std::fmin(std::fmax(point.x, outer.x), outer.z)),
                      rounded(std::fmin(std::fmax(point.y, outer.y), outer.w)));
  };
  m_clips.emplace_back(limited(bounds.min), glm::max(limited(bounds.min), limited(bounds.max)));
}

void DrawList::PopClip() {
  if (m_clips.size() > 1) m_clips.pop_back();
}

Vec2 DrawList::ToScreen(Vec2 local) const {
  constexpr float kNearest = 1e-4f;
  const Vec4 clip = m_localToClip * Vec4(local, 0, 1);
  return (Vec2(clip) / std::max(clip.w, kNearest) + 1.0f) * m_screenSize / 2.0f;
}

Rect DrawList::ScreenBounds(const Rect& rect) const {
  Rect bounds{Vec2(INFINITY), Vec2(-INFINITY)};
  for (const Vec2 corner : CornersOf(rect)) {
    const Vec2 point = ToScreen(corner);
    bounds = {glm::min(bounds.min, point), glm::max(bounds.max, point)};
  }
  return bounds;
}

// Only an upright, unmirrored transform has a nearest pixel to speak of.
Vec2 DrawList::SnappedToPixel(Vec2 local) const {
  const Mat4& m = m_localToClip;
  if (m[0][1] != 0 || m[1][0] != 0 || m[0][0] <= 0 || m[1][1] <= 0 || m[3][3] <= 0) return local;
  const Vec2 screen = ToScreen(local);
  const Vec2 pixelsPerUnit = Vec2(m[0][0], m[1][1]) / m[3][3] * m_screenSize / 2.0f;
  return local + (glm::round(screen) - screen) / pixelsPerUnit;
}

bool DrawList::IsVisible(const Rect& rect) const {
  const glm::ivec4 clip = m_clips.back();
  return ScreenBounds(rect).Overlaps({Vec2(clip.x, clip.y), Vec2(clip.z, clip.w)});
}

// Screen pixels to a local unit, along the local axes.
Vec2 DrawList::Magnification() const {
  const Vec2 origin = ToScreen({0, 0});
  return {glm::distance(ToScreen({1, 0}), origin), glm::distance(ToScreen({0, 1}), origin)};
}

Vec4 DrawList::Ink(const Paint& paint) const { return Premultiplied(paint.color * m_tint); }

void DrawList::ForEachCell(const Picture& picture, const Rect& rect, const Paint& paint, Vec4 ink,
                           auto draw) {
  const Art& art = picture.GetArt();
  if (picture.IsBlank() || Ink(paint).a <= 0 || !(rect.Width() > 0 && rect.Height() > 0)) return;
  const Fit fit = FitTo(art, rect.Size());
  const Vec2 overhang = art.Margin() * fit.stretch;
  const float scale = Larger(Magnification() * fit.stretch);
  if (!(scale > 0) || !IsVisible({rect.min - overhang, rect.max + overhang})) return;

  const AtlasRegion& region = m_atlas.PictureRegion(picture, fit.rasterSize, scale);
  if (region.pixels.x == 0) return;  // Nothing to show, or nothing rasterised yet.
  const Rect opaqueUv = OpaqueUv(region);
  const Vec2 texelUv = glm::abs(region.uvTopRight - region.uvBottomLeft) / region.pixels;
  const bool mayHide = ink.a >= 1 && !paint.additive && opaqueUv.min.x <= opaqueUv.max.x;
  // A picture of one colour is drawn in that colour, without sampling its texture.
  const bool plain = region.plain && paint.effect == ColorEffect{};
  const int step = fit.border == Vec2(0) ? 3 : 1;
  // A middle that varies only from the top down, evenly, is drawn from its vertices' colours.
  const bool shaded = !plain && !region.middleBands.empty() && paint.effect == ColorEffect{};
  Use(plain || (shaded && step == 3) ? kNoTexture : region.texture, paint);
  const Vec2 margin = region.margin / region.scale * fit.stretch;
  const Vec2 border = glm::min(fit.border, rect.Size() / 2.0f);
  const Vec2 uvBorder = (fit.border * region.scale + Vec2(region.margin)) / region.pixels *
                        (region.uvTopRight - region.uvBottomLeft);
  const std::array at{rect.min - margin, rect.min + border, rect.max - border, rect.max + margin};
  const std::array uv{region.uvBottomLeft, region.uvBottomLeft + uvBorder,
                      region.uvTopRight - uvBorder, region.uvTopRight};
  std::optional<Cell> middle;
  m_plain = plain ? region.plain : std::nullopt;
  for (int y = 0; y < 3; y += step) {
    for (int x = 0; x < 3; x += step) {
      const Cell cell{{{at[x].x, at[y].y}, {at[x + step].x, at[y + step].y}},
                      {{uv[x].x, uv[y].y}, {uv[x + step].x, uv[y + step].y}}};
      if (!(cell.rect.Width() > 0 && cell.rect.Height() > 0)) continue;
      if (shaded && (step == 3 || (x == 1 && y == 1))) {
        middle = cell;
        continue;
      }
      SetOpaque(mayHide && HidesBelow(cell, opaqueUv, texelUv));
      draw(cell);
    }
  }
  m_plain.reset();
  if (middle)
    DrawShaded(*middle, region, paint, mayHide && HidesBelow(*middle, opaqueUv, texelUv), draw);
}

// The bands of a region's middle that `cell` covers, each from its vertices' colours, as sampling
// the region would give them.
void DrawList::DrawShaded(const Cell& cell, const AtlasRegion& region, const Paint& paint,
                          bool opaque, auto draw) {
  const std::vector<AtlasRegion::Band>& bands = region.middleBands;
  // Texture coordinates to the raster's rows, from its top.
  const auto rowOf = [&](float v) {
    return (v - region.uvTopRight.y) / (region.uvBottomLeft.y - region.uvTopRight.y) *
           region.pixels.y;
  };
  const float top = rowOf(cell.uv.max.y), bottom = rowOf(cell.uv.min.y);
  constexpr float kSlack = 1e-3f;
  if (!(top < bottom && top >= bands.front().top - kSlack &&
        bottom <= bands.back().bottom + kSlack)) {
    // Not the middle whose bands were found: sampled as it is.
    Use(region.texture, paint);
    SetOpaque(opaque);
    draw(cell);
    return;
  }
  Use(kNoTexture, paint);
  SetOpaque(opaque);
  const auto heightOf = [&](float row) {
    return cell.rect.max.y - (row - top) / (bottom - top) * cell.rect.Height();
  };
  for (const AtlasRegion::Band& band : bands) {
    const float from = std::max(band.top, top), to = std::min(band.bottom, bottom);
    if (!(from < to)) continue;
    const auto colorAt = [&](float row) {
      const float along = band.bottom > band.top ? (row - band.top) / (band.bottom - band.top) : 0;
      return glm::mix(band.topColor, band.bottomColor, std::clamp(along, 0.0f, 1.0f));
    };
    const Rect piece{{cell.rect.min.x, heightOf(to)}, {cell.rect.max.x, heightOf(from)}};
    m_shade = Shade{piece.min.y, piece.max.y, colorAt(to), colorAt(from)};
    draw(Cell{piece, {cell.UvAt(piece.min), cell.UvAt(piece.max)}});
  }
  m_shade.reset();
}

void DrawList::DrawPicture(const Picture& picture, const Rect& rect, const Paint& paint) {
  const Vec4 ink = Ink(paint);
  ForEachCell(picture, rect, paint, ink, [&](const Cell& cell) { AddQuad(cell, ink, ink); });
}

void DrawList::DrawPicturePart(const Picture& picture, const Rect& rect, std::span<const Vec2> fan,
                               const Paint& paint) {
  const Vec4 ink = Ink(paint);
  const auto placed = [&](size_t i) { return rect.min + fan[i] * rect.Size(); };
  ForEachCell(picture, rect, paint, ink, [&](const Cell& cell) {
    for (size_t i = 2; i < fan.size(); ++i) {
      const std::vector<Vec2> part = Clipped({placed(0), placed(i - 1), placed(i)}, cell.rect);
      for (const Vec2 point : part) AddVertex(point, cell.UvAt(point), ink);
      CloseFan(part.size());
    }
  });
}

void DrawList::DrawMesh(const Picture& picture, std::span<const MeshVertex> vertices,
                        std::span<const uint32_t> indices, const Paint& paint) {
  if (picture.IsBlank()) return;
  const AtlasRegion& region = m_atlas.PictureRegion(picture, picture.Size(), 1);
  if (region.pixels.x == 0) return;
  const Vec2 margin = Vec2(region.margin) / region.pixels;
  Use(region.texture, paint);
  const Vec4 ink = Ink(paint);
  const auto first = static_cast<uint32_t>(m_vertices.size());
  for (const MeshVertex& vertex : vertices) {
    const Vec2 within = glm::mix(margin, 1.0f - margin, vertex.uv);
    AddVertex(vertex.position, glm::mix(region.uvBottomLeft, region.uvTopRight, within),
              ink * Premultiplied(vertex.color));
  }
  for (size_t i = 0; i + 3 <= indices.size(); i += 3) {
    const auto triangle = indices.subspan(i, 3);
    if (std::ranges::max(triangle) >= vertices.size()) continue;
    for (const uint32_t index : triangle) m_indices.push_back(first + index);
    m_batches.back().indexCount += 3;
  }
}

DrawList::DrawnText::State DrawList::TextState(const Paint& paint) const {
  DrawnText::State state;
  auto next = state.begin();
  const auto add = [&](auto value) { *next++ = std::bit_cast<uint32_t>(value); };
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) add(m_localToClip[column][row]);
  }
  add(m_screenSize.x);
  add(m_screenSize.y);
  for (int i = 0; i < 4; ++i) add(m_clips.back()[i]);
  for (const Color& color : {m_tint, paint.color}) {
    for (const float part : {color.r, color.g, color.b, color.a}) add(part);
  }
  add(uint32_t{paint.additive});
  for (const float part :
       {paint.effect.hue, paint.effect.saturation, paint.effect.value, paint.effect.flash}) {
    add(part);
  }
  add(m_bend);
  return state;
}

void DrawList::DrawText(const TextLayout& text, const Paint& paint) {
  const float magnification = Larger(Magnification());
  if (Ink(paint).a <= 0 || !(magnification > 0)) return;
  const DrawnText::State state = TextState(paint);
  DrawnText& drawn = m_drawnTexts[text.Id()];
  drawn.frame = m_frame;
  if (drawn.isKept && drawn.state == state && drawn.atlasGeneration == m_atlas.Generation()) {
    return DrawAgain(drawn, paint);
  }
  drawn.isKept = true;
  drawn.runs.clear();
  const size_t firstVertex = m_vertices.size();
  const Vec4 tint = Premultiplied(m_tint);
  for (const TextPass& pass : text.Passes(paint.color)) {
    for (const PlacedGlyph& glyph : text.Glyphs()) {
      if (glyph.letter > U' ') {
        const size_t before = m_vertices.size();
        if (!DrawLetter(glyph, pass, paint, magnification)) continue;
        const int texture = m_batches.back().texture;
        const auto count = static_cast<uint32_t>(m_vertices.size() - before);
        if (!drawn.runs.empty() && drawn.runs.back().texture == texture) {
          drawn.runs.back().vertexCount += count;
        } else {
          drawn.runs.push_back({texture, count});
        }
      } else if (glyph.icon && pass.isBody) {
        drawn.isKept = false;
        const Vec4 ink = pass.ColorOf(glyph, 0) * tint;
        ForEachCell(glyph.icon, glyph.IconBox(), paint, ink,
                    [&](const Cell& cell) { AddQuad(cell, ink, ink); });
      }
    }
  }
  if (!drawn.isKept) return;
  drawn.state = state;
  // Read after drawing, which may have packed letters.
  drawn.atlasGeneration = m_atlas.Generation();
  drawn.vertices.assign(m_vertices.begin() + static_cast<std::ptrdiff_t>(firstVertex),
                        m_vertices.end());
}

// As `DrawLetter` and `CloseFan` put them.
void DrawList::DrawAgain(const DrawnText& drawn, const Paint& paint) {
  const Vertex* from = drawn.vertices.data();
  for (const DrawnText::Run& run : drawn.runs) {
    m_atlas.MarkUsed(run.texture);
    Use(run.texture, paint);
    const auto first = static_cast<uint32_t>(m_vertices.size());
    m_vertices.insert(m_vertices.end(), from, from + run.vertexCount);
    from += run.vertexCount;
    for (uint32_t quad = first; quad < first + run.vertexCount; quad += 4) {
      for (const uint32_t index : {quad, quad + 1, quad + 2, quad, quad + 2, quad + 3}) {
        m_indices.push_back(index);
      }
    }
    m_batches.back().indexCount += run.vertexCount / 4 * 6;
  }
}

bool DrawList::DrawLetter(const PlacedGlyph& glyph, const TextPass& pass, const Paint& paint,
                          float magnification) {
  constexpr float kSnappedUpTo = 32;
  Vec2 pen = glyph.pen + pass.offset;
  if (!IsVisible({pen - glyph.size, pen + 2 * glyph.size})) return false;
  const float pixelSize = glyph.size * magnification;
  const AtlasRegion& region =
      m_atlas.LetterRegion(glyph.letter, glyph.weight, pixelSize, pass.outline / glyph.size);
  if (region.pixels.x == 0) return false;

  // Small type is drawn pixel for pixel, or it would blur.
  float unit = glyph.size / region.scale;
  if (pixelSize <= kSnappedUpTo) {
    pen = SnappedToPixel(glyph.pen) + SnappedToPixel(pass.offset) - SnappedToPixel({0, 0});
    if (std::abs(region.scale - pixelSize) <= 0.5f) unit = 1 / magnification;
  }
  const Vec2 corner = pen + (region.topLeft - Vec2(0, region.pixels.y)) * unit;
  const Cell whole{{corner, corner + region.pixels * unit},
                   {region.uvBottomLeft, region.uvTopRight}};

  // The letter is cut into bands at the stops of its gradient.
  Use(region.texture, paint);
  const Vec4 tint = Premultiplied(m_tint);
  const size_t stopCount = pass.gradient ? pass.gradient->stops.size() : 0;
  const size_t cutCount = stopCount > 1 ? stopCount : 0;
  float bottom = whole.rect.min.y;
  for (size_t cut = 0; cut <= cutCount; ++cut) {
    float top = whole.rect.max.y;
    if (cut < cutCount) {
      top = std::min(top, pen.y + Fonts::kCapHeight * glyph.size * cut / (cutCount - 1));
    }
    if (top <= bottom) continue;
    const Rect band{{whole.rect.min.x, bottom}, {whole.rect.max.x, top}};
    AddQuad({band, {whole.UvAt(band.min), whole.UvAt(band.max)}},
            pass.ColorOf(glyph, bottom - pen.y) * tint, pass.ColorOf(glyph, top - pen.y) * tint);
    bottom = top;
  }
  return true;
}

void DrawList::Use(int texture, const Paint& paint, bool opaque) {
  m_additive = paint.additive;
  if (!m_batches.empty()) {
    const Batch& last = m_batches.back();
    if (last.texture == texture && last.clip == m_clips.back() && last.effect == paint.effect &&
        last.opaque == opaque)
      return;
  }
  m_batches.push_back(
      {texture, m_clips.back(), paint.effect, static_cast<uint32_t>(m_indices.size()), 0, opaque});
}

void DrawList::SetOpaque(bool opaque) {
  const Batch& last = m_batches.back();
  if (last.opaque == opaque) return;
  if (last.indexCount == 0) {
    m_batches.back().opaque = opaque;
  } else {
    m_batches.push_back(
        {last.texture, last.clip, last.effect, static_cast<uint32_t>(m_indices.size()), 0, opaque});
  }
}

// Whether the part of a cell that shows lies within the opaque part of its picture. Only large
// parts are worth a batch of their own: most of what they hide is fill.
bool DrawList::HidesBelow(const Cell& cell, const Rect& opaqueUv, Vec2 texelUv) const {
  constexpr float kLeastPixels = 64 * 64;
  const glm::ivec4 clip = m_clips.back();
  const Rect bounds = ScreenBounds(cell.rect);
  const Rect shown{glm::max(bounds.min, Vec2(clip.x, clip.y)),
                   glm::min(bounds.max, Vec2(clip.z, clip.w))};
  const Vec2 size = shown.Size();
  if (!(size.x > 0 && size.y > 0) || size.x * size.y < kLeastPixels) return false;
  // Where the cell lies upright on the screen, only the part within the clip need be opaque.
  const Mat4& m = m_localToClip;
  const bool upright = m_bend == 0 && m[0][1] == 0 && m[1][0] == 0 && m[0][0] > 0 && m[1][1] > 0 &&
                       m[0][3] == 0 && m[1][3] == 0;
  if (!upright) return Covers(opaqueUv, cell.uv);
  // Upright, each pixel within the clip is sampled at its middle, and filtering reads half a texel
  // about that; `opaqueUv` lies a whole texel in from the opaque texels on every side. A sample
  // that lies on that edge but for rounding gives the texel beyond it at most a step of alpha.
  constexpr float kReach = 0.5f + 1 / 1024.0f;
  const Vec2 first = glm::ceil(shown.min - 0.5f) + 0.5f;
  const Vec2 last = glm::floor(shown.max - 0.5f) + 0.5f;
  if (!(first.x <= last.x && first.y <= last.y)) return false;
  const Vec2 from = (first - bounds.min) / bounds.Size();
  const Vec2 to = (last - bounds.min) / bounds.Size();
  const Rect reach{opaqueUv.min - texelUv * kReach, opaqueUv.max + texelUv * kReach};
  return Covers(reach,
                {glm::mix(cell.uv.min, cell.uv.max, from), glm::mix(cell.uv.min, cell.uv.max, to)});
}

void DrawList::AddVertex(Vec2 position, Vec2 uv, Vec4 color) {
  Pixel pixel;
  if (m_shade) {
    const Shade& shade = *m_shade;
    const float height = shade.topY - shade.bottomY;
    const float up = height > 0 ? (position.y - shade.bottomY) / height : 0;
    // The ink as the shader has it, in bytes.
    const Pixel ink = ToPixel(color);
    pixel = ToPixel(Vec4(ink.r, ink.g, ink.b, ink.a) / 255.0f *
                    glm::mix(shade.bottom, shade.top, std::clamp(up, 0.0f, 1.0f)));
  } else {
    pixel = ToPixel(color);
    if (m_plain) pixel = Sampling(pixel, *m_plain);
  }
  // A premultiplied colour that covers nothing is added, so adding needs no batch of its own.
  if (m_additive) pixel.a = 0;
  // As `m_localToClip * Vec4(position, 0, 1)`, without the terms of z and w.
  const Mat4& m = m_localToClip;
  Vec4 projected = (m[0] * position.x + m[1] * position.y) + m[3];
  if (m_bend != 0) projected.y *= BendStretch(projected.x / projected.w, m_bend);
  m_vertices.push_back({projected, uv, pixel});
}

void DrawList::AddQuad(const Cell& cell, Vec4 bottomColor, Vec4 topColor) {
  if (m_bend == 0) return AddStrip(cell, bottomColor, topColor);

  // Only corners are bent, so a wide quad is cut into strips.
  constexpr float kStripPixels = 32, kMostStrips = 256;
  const float pixels = cell.rect.Width() * Magnification().x;
  const int count = static_cast<int>(std::fmin(std::ceil(pixels / kStripPixels), kMostStrips));
  for (int i = 0; i < count; ++i) {
    const auto edge = [&](int at) { return cell.rect.min.x + cell.rect.Width() * at / count; };
    const Rect strip{{edge(i), cell.rect.min.y}, {edge(i + 1), cell.rect.max.y}};
    AddStrip({strip, {cell.UvAt(strip.min), cell.UvAt(strip.max)}}, bottomColor, topColor);
  }
}

void DrawList::AddStrip(const Cell& cell, Vec4 bottomColor, Vec4 topColor) {
  const auto corners = CornersOf(cell.rect), uvs = CornersOf(cell.uv);
  for (size_t i = 0; i < corners.size(); ++i) {
    AddVertex(corners[i], uvs[i], i < 2 ? bottomColor : topColor);
  }
  CloseFan(corners.size());
}

// Not finite where the vertex lies behind the eye.
Vec2 DrawList::ScreenPoint(const Vertex& vertex) const {
  const Vec4& position = vertex.position;
  if (!(position.w > 0)) return Vec2(INFINITY);
  // Most of a frame is seen without perspective.
  const Vec2 flat = position.w == 1 ? Vec2(position) : Vec2(position) / position.w;
  const Vec2 point = (flat + 1.0f) * m_screenSize / 2.0f;
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return Vec2(INFINITY);
  return point;
}

void DrawList::Hiding::ClearCovers(Vec2 screenSize) {
  covers.clear();
  coverQuads.clear();
  coversByCell.fill(0);
  cellShift = 0;
  while ((kCells << cellShift) < std::max(screenSize.x, screenSize.y)) ++cellShift;
}

glm::ivec2 DrawList::Hiding::CellOf(glm::ivec2 pixel) const {
  return glm::clamp(pixel >> cellShift, 0, kCells - 1);
}

void DrawList::Hiding::AddCover(const glm::ivec4& cover, const Rect& quad) {
  const uint64_t bit = uint64_t{1} << covers.size();
  covers.push_back(cover);
  coverQuads.push_back(quad);
  Mark(cover, bit);
}

// Two quads that share a whole side fill all pixels of the rectangle they make, also those whose
// middles lie on that side, which neither fills surely.
bool DrawList::Hiding::JoinLast(const Rect& quad, const glm::ivec4& clip) {
  if (covers.empty()) return false;
  const Rect& last = coverQuads.back();
  if (last.min.x != quad.min.x || last.max.x != quad.max.x ||
      (last.min.y != quad.max.y && last.max.y != quad.min.y))
    return false;
  const Rect joined{glm::min(last.min, quad.min), glm::max(last.max, quad.max)};
  const glm::ivec4 cover = Interior(CornersOf(joined), clip);
  if (IsEmpty(cover)) return false;
  covers.back() = cover;
  coverQuads.back() = joined;
  Mark(cover, uint64_t{1} << (covers.size() - 1));
  return true;
}

void DrawList::Hiding::Mark(const glm::ivec4& cover, uint64_t bit) {
  const glm::ivec2 from = CellOf({cover.x, cover.y}), to = CellOf({cover.z - 1, cover.w - 1});
  for (int y = from.y; y <= to.y; ++y) {
    for (int x = from.x; x <= to.x; ++x) coversByCell[y * kCells + x] |= bit;
  }
}

// A cover that holds the footprint holds its first pixel, so only those over that pixel's cell
// are asked.
bool DrawList::Hiding::HeldByCover(const glm::ivec4& footprint) const {
  const glm::ivec2 cell = CellOf({footprint.x, footprint.y});
  for (uint64_t mask = coversByCell[cell.y * kCells + cell.x]; mask != 0; mask &= mask - 1) {
    if (Holds(covers[std::countr_zero(mask)], footprint)) return true;
  }
  return false;
}

// Whether a cover overlaps `area`. A triangle within it can then be hidden, or a batch cut.
bool DrawList::Hiding::MeetsCover(const glm::ivec4& area) const {
  if (covers.empty() || IsEmpty(area)) return false;
  const glm::ivec2 from = CellOf({area.x, area.y}), to = CellOf({area.z - 1, area.w - 1});
  uint64_t mask = 0;
  for (int y = from.y; y <= to.y; ++y) {
    for (int x = from.x; x <= to.x; ++x) mask |= coversByCell[y * kCells + x];
  }
  for (; mask != 0; mask &= mask - 1) {
    if (!IsEmpty(Within(covers[std::countr_zero(mask)], area))) return true;
  }
  return false;
}

// The pixels that the triangles of `batch` may touch, within its clip: those of each triangle's
// `Footprint` together. A point that is not finite lies at infinity, and so is the highest.
glm::ivec4 DrawList::BatchFootprint(const Batch& batch) const {
  Vec2 low(INFINITY), high(-INFINITY);
  for (uint32_t at = batch.firstIndex; at < batch.firstIndex + batch.indexCount; ++at) {
    const Vec2 point = m_hiding.points[m_indices[at]];
    low = glm::min(low, point);
    high = glm::max(high, point);
  }
  if (!(low.x <= high.x)) return {};
  return Footprint({low, high, high}, batch.clip);
}

// From the front to the back, the upright opaque quads that are large enough to matter are
// gathered as rectangles that hide all that was drawn before them. A batch with none in front of it
// and none of its own is kept whole.
void DrawList::HideCovered() {
  constexpr size_t kMostCovers = 64;
  static_assert(kMostCovers <= 64, "a cell marks its covers in 64 bits");
  constexpr int64_t kLeastCover = 32 * 32;
  constexpr int64_t kLeastCut = 64 * 64;  // A batch is cut up only where that saves as much.
  constexpr size_t kMostPieces = 6;

  Hiding& h = m_hiding;
  h.points.resize(m_vertices.size());
  for (size_t i = 0; i < m_vertices.size(); ++i) h.points[i] = ScreenPoint(m_vertices[i]);
  h.kept.clear();
  h.ClearCovers(m_screenSize);
  h.shown.assign(m_batches.size(), {});
  const auto point = [&](uint32_t at) { return h.points[m_indices[at]]; };
  for (size_t b = m_batches.size(); b-- > 0;) {
    const Batch& batch = m_batches[b];
    Hiding::Shown& shown = h.shown[b];
    if (!batch.opaque && !h.MeetsCover(BatchFootprint(batch))) {
      shown.whole = true;
      continue;
    }
    const size_t coversInFront = h.covers.size();
    shown.begin = static_cast<uint32_t>(h.kept.size());
    PixelRect bounds{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    // A triangle that shows is kept, front to back.
    const auto keep = [&](uint32_t at) {
      const PixelRect footprint = Footprint({point(at), point(at + 1), point(at + 2)}, batch.clip);
      if (IsEmpty(footprint)) return;
      if (h.HeldByCover(footprint)) return;
      for (uint32_t i = at + 3; i-- > at;) h.kept.push_back(m_indices[i]);
      bounds = {glm::min(glm::ivec2(bounds), glm::ivec2(footprint)),
                glm::max(glm::ivec2(bounds.z, bounds.w), glm::ivec2(footprint.z, footprint.w))};
    };
    for (uint32_t end = batch.firstIndex + batch.indexCount; end > batch.firstIndex;) {
      // A quad is two triangles about its first corner, which hide nothing of each other.
      const uint32_t* last = &m_indices[end - 3];
      const uint32_t a = last[0];
      if (batch.opaque && end - batch.firstIndex >= 6 && last[1] == a + 2 && last[2] == a + 3 &&
          m_indices[end - 6] == a && m_indices[end - 5] == a + 1 && m_indices[end - 4] == a + 2) {
        keep(end - 3);
        keep(end - 6);
        end -= 6;
        if (h.covers.size() >= kMostCovers) continue;
        const std::array corners{h.points[a], h.points[a + 1], h.points[a + 2], h.points[a + 3]};
        const PixelRect inside = Interior(corners, batch.clip);
        if (IsEmpty(inside)) continue;
        Rect quad{corners[0], corners[0]};
        for (const Vec2 corner : corners)
          quad = {glm::min(quad.min, corner), glm::max(quad.max, corner)};
        // The bands of a middle lie one on another, and hide more as one. Joined only to a cover
        // of the same batch: those in front of it cut it into pieces.
        if (h.covers.size() > coversInFront && h.JoinLast(quad, batch.clip)) continue;
        if (AreaOf(inside) >= kLeastCover) h.AddCover(inside, quad);
      } else {
        keep(end - 3);
        end -= 3;
      }
    }
    shown.end = static_cast<uint32_t>(h.kept.size());
    if (AreaOf(bounds) < kLeastCut) continue;
    std::vector<PixelRect> pieces{bounds};
    for (size_t c = 0; c < coversInFront; ++c) {
      std::vector<PixelRect> outside;
      for (const PixelRect& piece : pieces) AddOutside(piece, h.covers[c], outside);
      if (outside.size() <= kMostPieces) pieces = std::move(outside);
    }
    int64_t area = 0;
    for (const PixelRect& piece : pieces) area += AreaOf(piece);
    if (AreaOf(bounds) - area >= kLeastCut) shown.pieces = std::move(pieces);
  }

  h.indices.clear();
  h.batches.clear();
  const auto meets = [&](const uint32_t* triangle, const PixelRect& clip) {
    return !IsEmpty(
        Footprint({h.points[triangle[0]], h.points[triangle[1]], h.points[triangle[2]]}, clip));
  };
  for (size_t b = 0; b < m_batches.size(); ++b) {
    const Batch& batch = m_batches[b];
    const Hiding::Shown& shown = h.shown[b];
    // What shows of the batch, back to front.
    std::span<const uint32_t> triangles;
    if (shown.whole) {
      triangles = std::span(m_indices).subspan(batch.firstIndex, batch.indexCount);
    } else {
      // Kept front to back, so back to front again.
      h.triangles.assign(h.kept.rend() - shown.end, h.kept.rend() - shown.begin);
      triangles = h.triangles;
    }
    // Drawn within `clip`; a piece takes only the triangles that meet it.
    const auto add = [&](const PixelRect& clip) {
      const auto first = static_cast<uint32_t>(h.indices.size());
      if (!shown.pieces) {
        h.indices.insert(h.indices.end(), triangles.begin(), triangles.end());
      } else {
        for (size_t at = 0; at + 3 <= triangles.size(); at += 3) {
          const uint32_t* triangle = &triangles[at];
          if (meets(triangle, clip)) h.indices.insert(h.indices.end(), triangle, triangle + 3);
        }
      }
      const auto count = static_cast<uint32_t>(h.indices.size()) - first;
      if (count == 0) return;
      if (!h.batches.empty()) {
        Batch& last = h.batches.back();
        if (last.texture == batch.texture && last.clip == clip && last.effect == batch.effect &&
            last.opaque == batch.opaque && last.firstIndex + last.indexCount == first) {
          last.indexCount += count;
          return;
        }
      }
      Batch next = batch;
      next.clip = clip;
      next.firstIndex = first;
      next.indexCount = count;
      h.batches.push_back(next);
    };
    if (!shown.pieces) {
      add(batch.clip);
    } else {
      for (const PixelRect& piece : *shown.pieces) add(piece);
    }
  }
  m_indices.swap(h.indices);
  m_batches.swap(h.batches);
}

double DrawList::FilledPixels(Place from, Place to) const {
  double filled = 0;
  for (size_t b = from.batch; b < m_batches.size() && b <= to.batch; ++b) {
    const Batch& batch = m_batches[b];
    const uint32_t begin = b == from.batch ? from.indices : 0;
    const uint32_t end = b == to.batch ? to.indices : batch.indexCount;
    filled += FilledPixels(m_vertices, m_indices, batch, begin, end, m_screenSize);
  }
  return filled;
}

double DrawList::FilledPixels(std::span<const Vertex> vertices, std::span<const uint32_t> indices,
                              const Batch& batch, uint32_t begin, uint32_t end, Vec2 screenSize) {
  const Rect clip{Vec2(batch.clip.x, batch.clip.y), Vec2(batch.clip.z, batch.clip.w)};
  begin = std::min(begin, batch.indexCount);
  end = std::min(end, batch.indexCount);
  double filled = 0;
  for (uint32_t at = batch.firstIndex + begin; at + 3 <= batch.firstIndex + end; at += 3) {
    std::array<Vec2, 3> corners;
    for (uint32_t i = 0; i < 3; ++i)
      corners[i] = OnScreen(vertices[indices[at + i]].position, screenSize);
    filled += AreaWithin(corners, clip);
  }
  return filled;
}

// Joins the last `vertexCount` vertices into a convex polygon.
void DrawList::CloseFan(size_t vertexCount) {
  const auto end = static_cast<uint32_t>(m_vertices.size());
  const auto first = static_cast<uint32_t>(end - vertexCount);
  for (uint32_t i = first + 2; i < end; ++i) {
    for (const uint32_t index : {first, i - 1, i}) m_indices.push_back(index);
    m_batches.back().indexCount += 3;
  }
}

}  // namespace lumora
