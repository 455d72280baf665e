#include "platform/render/raster/rasterize.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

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

// Draws on a bitmap in design pixels from its centre, y up.
class Easel {
 public:
  Easel(Bitmap& bitmap, float scale, Fonts& fonts)
      : m_bitmap(bitmap), m_scale(scale), m_fonts(fonts) {}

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
  // Where the top-left corner of a bitmap of `size` pixels centred on `centre` falls.
  glm::ivec2 CornerOf(glm::ivec2 size, Vec2 centre) const {
    const Vec2 spare(m_bitmap.width - size.x, m_bitmap.height - size.y);
    return glm::ivec2(glm::round(spare / 2.0f + Vec2(centre.x, -centre.y) * m_scale));
  }

  void Place(const Bitmap& bitmap, Vec2 centre = Vec2(0)) {
    const glm::ivec2 corner = CornerOf({bitmap.width, bitmap.height}, centre);
    Composite(m_bitmap, bitmap, corner.x, corner.y);
  }

  void DrawLayer(const Art& layer, Vec2 parentSize) {
    const Art::Layout& place = layer.layout;
    Vec2 size = place.hasOwnSize ? layer.size : parentSize - 2 * place.inset;
    if (layer.kind == Art::Kind::Emoji && !place.hasOwnSize) size = Vec2(std::min(size.x, size.y));
    const float scale = m_scale * place.scale;
    if (place.rotation == 0 && IsBareShape(layer)) return PlaceShape(layer, size, scale, place.at);
    const Raster raster = Rasterize(layer, size, scale, m_fonts);
    Place(place.rotation == 0 ? raster.bitmap : Rotated(raster.bitmap, place.rotation), place.at);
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
    const glm::ivec2 first = glm::max(corner, 0);
    const glm::ivec2 end = glm::min(corner + whole, glm::ivec2(m_bitmap.width, m_bitmap.height));
    if (end.x <= first.x || end.y <= first.y) return;
    const PixelBox part{.left = first.x - corner.x,
                        .top = first.y - corner.y,
                        .width = end.x - first.x,
                        .height = end.y - first.y};
    Composite(m_bitmap, PaintShape(shape, whole.x, whole.y, scale, part), first.x, first.y);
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
    Composite(m_bitmap, drawn.coverage, m_bitmap.width / 2 + static_cast<int>(corner.x),
              m_bitmap.height / 2 - static_cast<int>(corner.y));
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
};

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
