/*
 * Works out how far art reaches past its edges and how much of its border must stay unstretched.
 * Margin and CornerReach both go down through the layers and add the haze of each level on the way
 * back, and SlicedBorder builds on them.
 */
#include "platform/render/raster/art.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

namespace lumora {

float Art::Margin() const {
  // A shadow also falls half its radius downwards.
  float inner = kind == Kind::Text ? text.outline.width + glm::length(text.shadow.offset) : 0;
  for (const Art& layer : layers) inner = std::max(inner, layer.Margin() - layer.layout.inset);
  return inner + std::max(shadow.radius * 1.5f, glow.radius);
}

std::optional<float> Art::CornerReach() const {
  if (kind != Kind::Panel && kind != Kind::Layers) return std::nullopt;
  float reach = std::max(radius, border.width + bevel);
  for (const Art& layer : layers) {
    const Layout& place = layer.layout;
    const std::optional<float> layerReach = layer.CornerReach();
    // A layer with its own size, scale or turn does not follow the parent's edges, so the whole
    // has no corner reach.
    if (!layerReach || place.hasOwnSize || place.scale != 1 || place.rotation != 0) return {};
    reach = std::max(reach, *layerReach + place.inset + std::abs(place.at.x));
  }
  return reach + std::max(shadow.radius, glow.radius);
}

bool Art::VariesAcross() const {
  return fill.direction != Gradient::Direction::Down ||
         border.fill.direction != Gradient::Direction::Down ||
         std::ranges::any_of(layers, &Art::VariesAcross);
}

Vec2 Art::SlicedBorder(Vec2 rasterSize) const {
  const std::optional<float> corner = CornerReach();
  if (!corner) return glm::min(Vec2(slice), size / 2.0f);
  const float reach = std::ceil(std::min(*corner, rasterSize.y / 2 + Margin()));
  // Leaves at least one design pixel between the borders to stretch: 20 across allows 9.5 a side.
  return glm::min(Vec2(reach), rasterSize / 2.0f - 0.5f);
}

}  // namespace lumora
