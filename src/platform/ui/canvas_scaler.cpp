/*
 * Works out how many screen pixels one design pixel takes, and has the canvas on the same node fit
 * itself again when the reference changes or the component becomes active.
 */
#include "platform/ui/canvas_scaler.h"

#include <cmath>

#include "platform/scene/screen.h"
#include "platform/templates/binder.h"
#include "platform/ui/canvas.h"

namespace lumora {

void CanvasScaler::ScaleWithScreen(Vec2 referenceSize, float match) {
  m_referenceSize = referenceSize;
  m_match = match;
  Refit();
}

float CanvasScaler::ScaleFactor() const {
  if (m_referenceSize.x <= 0 || m_referenceSize.y <= 0) return 1;
  const Vec2 ratio = Screen::Size() / m_referenceSize;
  if (m_match <= kMatchWidth) return ratio.x;
  if (m_match >= kMatchHeight) return ratio.y;
  // A weighted geometric mean: ratios of 2 and 1 with a match of 0.5 give about 1.41.
  return std::pow(ratio.x, 1 - m_match) * std::pow(ratio.y, m_match);
}

void CanvasScaler::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("referenceSize", m_referenceSize);
  b.Field("match", m_match);
}
LUMORA_COMPONENT(CanvasScaler);

void CanvasScaler::Refit() {
  if (const Ref<Canvas> canvas = GetNode().Get<Canvas>()) canvas->FitToScreen();
}

}  // namespace lumora
