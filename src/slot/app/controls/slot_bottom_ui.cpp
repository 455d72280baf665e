/*
 * Shows or hides the bar through its canvas group and leaves the node itself active.
 */
#include "slot/app/controls/slot_bottom_ui.h"

#include "platform/templates/binder.h"
#include "platform/ui/canvas_group.h"

namespace lumora {

LUMORA_COMPONENT(SlotBottomUI);

void SlotBottomUI::OnCreate() { m_group = GetNode().Get<CanvasGroup>(); }

void SlotBottomUI::OnBottomUiActive(bool value, float /*duration*/) { SetShown(value); }

void SlotBottomUI::SetShown(bool shown) {
  if (!m_group) return;
  m_group->SetAlpha(shown ? 1 : 0);
  // Zero alpha only makes the bar invisible; these flags also stop it from taking taps.
  m_group->interactable = shown;
  m_group->catchesPointer = shown;
}

}  // namespace lumora
