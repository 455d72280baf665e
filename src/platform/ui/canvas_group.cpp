/*
 * Folds a group's alpha and pointer setting into the inherited state; `interactable` is left to
 * `Control::IsUsable`.
 */
#include "platform/ui/canvas_group.h"

#include "platform/templates/binder.h"

namespace lumora {

void CanvasGroup::Modify(CanvasState& state) const {
  state.tint.a *= m_alpha;
  // Once a group above lets the pointer through, none below can undo it.
  state.catchesPointer = state.catchesPointer && catchesPointer;
}

void CanvasGroup::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("alpha", m_alpha);
  b.Field("interactable", interactable);
  b.Field("catchesPointer", catchesPointer);
  b.Handler("SetAlpha", &CanvasGroup::SetAlpha);
}
LUMORA_COMPONENT(CanvasGroup);

}  // namespace lumora
