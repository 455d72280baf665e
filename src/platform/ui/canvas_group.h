#pragma once

#include "platform/scene/component.h"
#include "platform/ui/canvas_state.h"

namespace lumora {

// Fades, locks or lets the pointer through everything at and below its node. Nested groups combine.
class CanvasGroup final : public Component, public CanvasModifier {
 public:
  float Alpha() const { return m_alpha; }
  void SetAlpha(float alpha) { m_alpha = Clamp01(alpha); }

  void Modify(CanvasState& state) const override;
  void Bind(Binder& b) override;

  bool interactable = true;
  bool catchesPointer = true;  // Whatever the alpha.

 private:
  float m_alpha = 1;
};

}  // namespace lumora
