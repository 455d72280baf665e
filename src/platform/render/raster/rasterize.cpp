#include "platform/render/raster/rasterize.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <unordered_map>
#include <utility>

#include "platform/render/raster/bands.h"
#include "platform/render/raster/fonts.h"
#include "platform/render/raster/image_codec.h"
#include "platform/render/raster/shapes.h"
#include "platform/render/text_layout.h"

namespace lumora {
namespace {

int Pixels(float length) {
  return static_cast<int>(std::lround(std::clamp<float>(length, 1, Bitmap::kMaxSide)));
}

bool HasEffects(const Art& art) {
  return art.shadow.radius > 0 || art.glow.radius > 0 || art.opacity < 1;
}

// Lays a bitmap over nothing at `opacity`, in place: what `Composite` would give on an empty one.
void Fade(Bitmap& bitmap, float opacity) {
  PaintInBands(bitmap.height, bitmap.width, [&](int first, int end) {
    for (int y = first; y < end; ++y) {
      for (int x = 0; x < bitmap.width; ++x) {
        Pixel& pixel = bitmap.At(x, y);
        pixel = pixel.a == 0 ? Pixel{}
                             : ToPixel(Vec4(pixel.r, pixel.g, pixel.b, pixel.a) / 255.0f * opacity);
      }
    }
  });
}

// A layer of layers is painted a band of rows at a time, so that one far larger than the bitmap it
// falls on, or as large as a whole backdrop, never takes a bitmap of its own size.
constexpr int kBandRows = 64;

// What a layer of layers holds while its bands are painted: the rasters of its pieces that are not
// painted a part at a time, each painted once and laid in every band it falls on.
using Held = std::unordered_map<const Art*, Bitmap>;

// Draws on a bitmap in design pixels from its centre, y up. The bitmap may be a part of a larger
// one, of `whole` pixels, whose pixel `origin` is its top-left corner: only what falls on it is
// drawn.
class Easel {
 public:
  Easel(Bitmap& bitmap, float scale, Fonts& fonts)
      : Easel(bitmap, scale, fonts, {bitmap.width, bitmap.height}, {0, 0}, nullptr) {}

  void Draw(const Art& art, Vec2 size) {
    const int width = Pixels(size.x * m_scale), height = Pixels(size.y * m_scale);
    switch (art.kind) {
      case Art::Kind::Blank: return;
      case Art::Kind::Emoji:
        return Place(ResizedCrisply(m_fonts.RenderEmoji(art.source), width, height));
      case Art::Kind::Svg: return Place(RasterizeSvg(art.source, width, height));
      case Art::Kind::Image: return Place(Resized(DecodeImage(art.source), width, height));
      case Art::Kind::Text: return DrawText(art, size);
      case Art::Kind::Layers:
        for (const Art& layer : art.layers) DrawLayer(layer, size);
        return;
      default: return Place(PaintShape(art, width, height, m_scale));
    }
  }

 private:
  Easel(Bitmap& bitmap, float scale, Fonts& fonts, glm::ivec2 whole, glm::ivec2 origin, Held* held)
      : m_bitmap(bitmap),
        m_scale(scale),
        m_fonts(fonts),
        m_whole(whole),
        m_origin(origin),
        m_held(held) {}

  // Where the top-left corner of a bitmap of `size` pixels centred on `centre` falls, in the pixels
  // of the whole.
  glm::ivec2 CornerOf(glm::ivec2 size, Vec2 centre) const {
    const Vec2 spare(m_whole.x - size.x, m_whole.y - size.y);
    return glm::ivec2(glm::round(spare / 2.0f + Vec2(centre.x, -centre.y) * m_scale));
  }

  void Place(const Bitmap& bitmap, Vec2 centre = Vec2(0)) {
    const glm::ivec2 corner = CornerOf({bitmap.width, bitmap.height}, centre) - m_origin;
    Composite(m_bitmap, bitmap, corner.x, corner.y);
  }

  // The part of a box of `size` pixels at `corner` of the whole that falls on the bitmap, in the
  // pixels of the whole; empty where nothing does.
  std::pair<glm::ivec2, glm::ivec2> OnBitmap(glm::ivec2 corner, glm::ivec2 size) const {
    const glm::ivec2 first = glm::max(corner, m_origin);
    const glm::ivec2 end =
        glm::min(corner + size, m_origin + glm::ivec2(m_bitmap.width, m_bitmap.height));
    return {first, end};
  }

  void DrawLayer(const Art& layer, Vec2 parentSize) {
    if (layer.kind == Art::Kind::Blank) return;  // Scenery that a theme leaves out.
    const Art::Layout& place = layer.layout;
    Vec2 size = place.hasOwnSize ? layer.size : parentSize - 2 * place.inset;
    if (layer.kind == Art::Kind::Emoji && !place.hasOwnSize) size = Vec2(std::min(size.x, size.y));
    const float scale = m_scale * place.scale;
    if (place.rotation == 0 && IsBareShape(layer)) return PlaceShape(layer, size, scale, place.at);
    if (place.rotation == 0 && layer.kind == Art::Kind::Layers && layer.shadow.radius == 0 &&
        layer.glow.radius == 0) {
      return PlaceLayers(layer, size, scale, place.at);
    }
    if (m_held) {
      const auto [held, isNew] = m_held->try_emplace(&layer);
      if (isNew) held->second = RasterOf(layer, size, scale);
      return Place(held->second, place.at);
    }
    Place(RasterOf(layer, size, scale), place.at);
  }

  Bitmap RasterOf(const Art& layer, Vec2 size, float scale) const {
    Raster raster = Rasterize(layer, size, scale, m_fonts);
    const float rotation = layer.layout.rotation;
    return rotation == 0 ? std::move(raster.bitmap) : Rotated(raster.bitmap, rotation);
  }

  // A shape without shadow, glow or fading is its painted pixels alone, so only those that fall on
  // this bitmap need painting: rays or a halo may reach far beyond the picture.
  static bool IsBareShape(const Art& art) {
    switch (art.kind) {
      case Art::Kind::Panel:
      case Art::Kind::Ellipse:
      case Art::Kind::Polygon:
      case Art::Kind::Wheel:
      case Art::Kind::Halo:
      case Art::Kind::Rays: break;
      default: return false;
    }
    return !HasEffects(art) && art.Margin() == 0;
  }

  void PlaceShape(const Art& shape, Vec2 size, float scale, Vec2 centre) {
    const glm::ivec2 whole(Pixels(size.x * scale), Pixels(size.y * scale));
    const glm::ivec2 corner = CornerOf(whole, centre);
    const auto [first, end] = OnBitmap(corner, whole);
    if (end.x <= first.x || end.y <= first.y) return;
    const PixelBox part{.left = first.x - corner.x,
                        .top = first.y - corner.y,
                        .width = end.x - first.x,
                        .height = end.y - first.y};
    Composite(m_bitmap, PaintShape(shape, whole.x, whole.y, scale, part), first.x - m_origin.x,
              first.y - m_origin.y);
  }

  // A layer of layers without shadow or glow of its own is what its layers give over nothing, faded
  // to its opacity, laid on this bitmap; each band of it is painted so and laid in turn, which
  // gives every pixel as the whole would have it.
  void PlaceLayers(const Art& layers, Vec2 size, float scale, Vec2 centre) {
    const int margin =
        static_cast<int>(std::min(std::ceil(layers.Margin() * scale), Bitmap::kMaxSide / 4.0f));
    const glm::ivec2 whole(Pixels(size.x * scale) + 2 * margin,
                           Pixels(size.y * scale) + 2 * margin);
    const glm::ivec2 corner = CornerOf(whole, centre);
    const auto [first, end] = OnBitmap(corner, whole);
    if (end.x <= first.x || end.y <= first.y) return;
    Held own;
    Held& held = m_held ? *m_held : own;
    for (int top = first.y; top < end.y; top += kBandRows) {
      Bitmap band(end.x - first.x, std::min(kBandRows, end.y - top));
      Easel easel(band, scale, m_fonts, whole, glm::ivec2(first.x, top) - corner, &held);
      for (const Art& layer : layers.layers) easel.DrawLayer(layer, size);
      if (layers.opacity != 1) Fade(band, layers.opacity);
      Composite(m_bitmap, band, first.x - m_origin.x, top - m_origin.y);
    }
  }

  void DrawText(const Art& art, Vec2 size) {
    const TextLayout layout(art.source, art.text, {-size / 2.0f, size / 2.0f}, m_fonts);
    for (const TextPass& pass : layout.Passes(kWhite)) {
      for (const PlacedGlyph& glyph : layout.Glyphs()) {
        if (glyph.letter) {
          DrawLetter(glyph, pass);
        } else if (pass.isBody && glyph.icon) {
          const Rect box = glyph.IconBox();
          Bitmap icon = Rasterize(glyph.icon.GetArt(), box.Size(), m_scale, m_fonts).bitmap;
          Dye(icon, [&](int) { return pass.ColorOf(glyph, 0); });
          Place(icon, box.Center());
        }
      }
    }
  }

  void DrawLetter(const PlacedGlyph& glyph, const TextPass& pass) {
    Fonts::Glyph drawn =
        m_fonts.RenderLetter(glyph.letter, glyph.weight, Pixels(glyph.size * m_scale),
                             pass.outline > 0 ? Pixels(pass.outline * m_scale) : 0);
    Dye(drawn.coverage,
        [&](int row) { return pass.ColorOf(glyph, (drawn.topLeft.y - row) / m_scale); });
    const Vec2 corner = glm::round((glyph.pen + pass.offset) * m_scale) + drawn.topLeft;
    Composite(m_bitmap, drawn.coverage, m_whole.x / 2 - m_origin.x + static_cast<int>(corner.x),
              m_whole.y / 2 - m_origin.y - static_cast<int>(corner.y));
  }

  static void Dye(Bitmap& bitmap, auto colorOfRow) {
    for (int y = 0; y < bitmap.height; ++y) {
      const Vec4 dye = colorOfRow(y) / 255.0f;
      for (int x = 0; x < bitmap.width; ++x) {
        Pixel& pixel = bitmap.At(x, y);
        pixel = ToPixel(Vec4(pixel.r, pixel.g, pixel.b, pixel.a) * dye);
      }
    }
  }

  Bitmap& m_bitmap;
  float m_scale;
  Fonts& m_fonts;
  glm::ivec2 m_whole;
  glm::ivec2 m_origin;
  Held* m_held;
};

// Each step works on the bitmap in hand, so that a large picture is never held three times over.
Bitmap WithEffects(const Art& art, Bitmap body, float scale) {
  constexpr float kGlowDensity = 1.8f;
  const float shadow = art.shadow.radius * scale, glow = art.glow.radius * scale;
  Bitmap hazy;
  if (shadow > 0 || glow > 0) {
    hazy = Bitmap(body.width, body.height);
    if (shadow > 0) {
      Composite(hazy, Silhouette(body, art.shadow.color, shadow, 1), 0,
                static_cast<int>(shadow / 2));
    }
    if (glow > 0) Composite(hazy, Silhouette(body, art.glow.color, glow, kGlowDensity), 0, 0);
    Composite(hazy, body, 0, 0);
    body = {};
  } else {
    hazy = std::move(body);
  }
  if (art.opacity != 1) Fade(hazy, art.opacity);
  return hazy;
}

}  // namespace

Raster Rasterize(const Art& art, Vec2 size, float scale, Fonts& fonts) {
  Raster raster;
  raster.margin =
      static_cast<int>(std::min(std::ceil(art.Margin() * scale), Bitmap::kMaxSide / 4.0f));
  raster.bitmap = Bitmap(Pixels(size.x * scale) + 2 * raster.margin,
                         Pixels(size.y * scale) + 2 * raster.margin);
  Easel(raster.bitmap, scale, fonts).Draw(art, size);
  if (HasEffects(art)) raster.bitmap = WithEffects(art, std::move(raster.bitmap), scale);
  return raster;
}

}  // namespace lumora
