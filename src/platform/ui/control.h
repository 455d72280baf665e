#pragma once

#include "platform/input/pointer.h"
#include "platform/ui/canvas_state.h"

namespace lumora {

// What a player operates. It is reached through the graphics at and below its node, and shows on
// them that it is hovered over, pressed or locked, without touching their own colours or scales.
class Control : public Component,
                public CanvasModifier,
                public PointerHoverHandler,
                public PointerPressHandler {
 public:
  bool Interactable() const { return m_interactable; }
  void SetInteractable(bool interactable) { m_interactable = interactable; }
  // Active, enabled, interactable, and in no group that is not.
  bool IsUsable() const;
  bool IsPressed() const { return m_pressed; }

  void OnPointerEnter(const PointerEvent&) override { m_hovered = true; }
  void OnPointerExit(const PointerEvent&) override { m_hovered = false; }
  void OnPointerDown(const PointerEvent&) override { m_pressed = true; }
  void OnPointerUp(const PointerEvent&) override { m_pressed = false; }
  void Modify(CanvasState& state) const override;
  void Bind(Binder& b) override;

  float pressedScale = 1;
  Color pressedTint{0.82f, 0.82f, 0.82f, 1};  // White also does without the hover glow.
  bool dimsWhenLocked = true;

 protected:
  void OnDeactivate() override { m_hovered = m_pressed = false; }

 private:
  bool m_interactable = true;
  bool m_hovered = false;
  bool m_pressed = false;
};

}  // namespace lumora
