/*
 * Converts screen points between flat and bent positions by stretching their height about the
 * middle of the screen. The stretch depends on x alone.
 */
#include "platform/ui/curved_canvas.h"

#include <algorithm>

#include "platform/render/draw_list.h"
#include "platform/scene/screen.h"
#include "platform/templates/binder.h"

namespace lumora {
namespace {

constexpr float kLeastAmount = -0.9f;

float StretchAt(float screenX, float amount) {
  // Maps x from 0 to the screen's width onto -1 to 1, so 750 of 1000 becomes 0.5.
  return DrawList::BendStretch(screenX / Screen::Size().x * 2 - 1, amount);
}

Vec2 StretchedAboutMiddle(Vec2 screenPoint, float stretch) {
  // On a screen 800 high, y 600 with a stretch of 1.1 becomes 620.
  return {screenPoint.x, Lerp(Screen::Size().y / 2, screenPoint.y, stretch)};
}

}  // namespace

void CurvedCanvas::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("amount", amount);
}
LUMORA_COMPONENT(CurvedCanvas);

float BendAt(const Node& node) {
  const Ref<CurvedCanvas> curve = node.GetInParents<CurvedCanvas>();
  return curve && curve->IsActiveAndEnabled() ? std::max(curve->amount, kLeastAmount) : 0;
}

Vec2 Bend(Vec2 screenPoint, float amount) {
  if (amount == 0) return screenPoint;
  return StretchedAboutMiddle(screenPoint, StretchAt(screenPoint.x, amount));
}

Vec2 Unbend(Vec2 screenPoint, float amount) {
  if (amount == 0) return screenPoint;
  // Bending leaves x alone, so the same stretch is found again and its inverse undoes it.
  return StretchedAboutMiddle(screenPoint, 1 / StretchAt(screenPoint.x, amount));
}

}  // namespace lumora
