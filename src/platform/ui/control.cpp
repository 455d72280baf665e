/*
 * Decides whether a control can be used and turns its hovered, pressed or locked condition into
 * changes of the inherited canvas state. Nothing is stored on the graphics, so the look goes as
 * soon as the condition does.
 */
#include "platform/ui/control.h"

#include <glm/ext/matrix_transform.hpp>

#include "platform/templates/binder.h"
#include "platform/ui/canvas_group.h"

namespace lumora {
namespace {

constexpr float kHoveredBrightness = 1.1f;
constexpr float kLockedBrightness = 0.7f;
constexpr float kLockedSaturation = 0.25f;

Mat4 ScaleAbout(Vec3 centre, float scale) {
  // Applied from right to left: centre to the origin, scale, and back. With the centre at 100 and
  // a scale of 0.9, a point at 110 lands on 109.
  return glm::translate(glm::scale(glm::translate(Mat4(1), centre), Vec3(scale)), -centre);
}

}  // namespace

bool Control::IsUsable() const {
  if (!m_interactable || !IsActiveAndEnabled()) return false;
  for (const Node* node = &GetNode(); node; node = node->ParentOrNull()) {
    const Ref<CanvasGroup> group = node->Get<CanvasGroup>();
    if (group && group->IsEnabled() && !group->interactable) return false;
  }
  return true;
}

void Control::Modify(CanvasState& state) const {
  if (!IsUsable()) {
    if (!dimsWhenLocked) return;
    state.brightness = kLockedBrightness;
    state.saturation = kLockedSaturation;
  } else if (m_pressed && m_hovered) {
    state.tint = state.tint * pressedTint;
    if (pressedScale == 1) return;
    const Vec3 centre = GetNode().ToWorld(Vec3(GetNode().LocalRect().Center(), 0));
    // The centre is in world space because the nudge is applied after a node's world matrix.
    state.nudge = state.nudge.value_or(Mat4(1)) * ScaleAbout(centre, pressedScale);
  } else if (m_hovered && pressedTint != kWhite) {
    state.brightness = kHoveredBrightness;
  }
}

void Control::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("interactable", m_interactable);
  b.Field("pressedScale", pressedScale);
  b.Field("pressedTint", pressedTint);
  b.Field("dimsWhenLocked", dimsWhenLocked);
  b.Handler("SetInteractable", &Control::SetInteractable);
}

}  // namespace lumora
