#include "platform/render/raster/rasterize.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "platform/render/raster/fonts.h"
#include "platform/render/raster/image_codec.h"
#include "platform/render/raster/shapes.h"
#include "platform/render/text_layout.h"

namespace lumora {
namespace {

int Pixels(float length) {
  return static_cast<int>(std::lround(std::clamp<float>(length, 1, Bitmap::kMaxSide)));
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
  void Place(const Bitmap& bitmap, Vec2 centre = Vec2(0)) {
    const Vec2 spare(m_bitmap.width - bitmap.width, m_bitmap.height - bitmap.height);
    const glm::ivec2 corner(glm::round(spare / 2.0f + Vec2(centre.x, -centre.y) * m_scale));
    Composite(m_bitmap, bitmap, corner.x, corner.y);
  }

  void DrawLayer(const Art& layer, Vec2 parentSize) {
    const Art::Layout& place = layer.layout;
    Vec2 size = place.hasOwnSize ? layer.size : parentSize - 2 * place.inset;
    if (layer.kind == Art::Kind::Emoji && !place.hasOwnSize) size = Vec2(std::min(size.x, size.y));
    const Raster raster = Rasterize(layer, size, m_scale * place.scale, m_fonts);
    Place(place.rotation == 0 ? raster.bitmap : Rotated(raster.bitmap, place.rotation), place.at);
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

Bitmap WithEffects(const Art& art, const Bitmap& body, float scale) {
  constexpr float kGlowDensity = 1.8f;
  Bitmap hazy(body.width, body.height);
  if (const float radius = art.shadow.radius * scale; radius > 0) {
    Composite(hazy, Silhouette(body, art.shadow.color, radius, 1), 0, static_cast<int>(radius / 2));
  }
  if (const float radius = art.glow.radius * scale; radius > 0) {
    Composite(hazy, Silhouette(body, art.glow.color, radius, kGlowDensity), 0, 0);
  }
  Composite(hazy, body, 0, 0);
  if (art.opacity == 1) return hazy;
  Bitmap faded(body.width, body.height);
  Composite(faded, hazy, 0, 0, art.opacity);
  return faded;
}

}  // namespace

Raster Rasterize(const Art& art, Vec2 size, float scale, Fonts& fonts) {
  Raster raster;
  raster.margin =
      static_cast<int>(std::min(std::ceil(art.Margin() * scale), Bitmap::kMaxSide / 4.0f));
  raster.bitmap = Bitmap(Pixels(size.x * scale) + 2 * raster.margin,
                         Pixels(size.y * scale) + 2 * raster.margin);
  Easel(raster.bitmap, scale, fonts).Draw(art, size);
  if (art.shadow.radius > 0 || art.glow.radius > 0 || art.opacity < 1) {
    raster.bitmap = WithEffects(art, raster.bitmap, scale);
  }
  return raster;
}

}  // namespace lumora
