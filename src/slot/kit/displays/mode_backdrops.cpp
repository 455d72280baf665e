#include "slot/kit/displays/mode_backdrops.h"

#include "platform/templates/binder.h"
#include "slot/kit/displays/showing.h"

namespace lumora {

void ModeBackdrops::Bind(Binder& b) {
  SlotUIModule::Bind(b);
  b.Field(m_normalField, m_normal);
  b.Field(m_freeField, m_free);
}

void ModeBackdrops::OnInitSlotUI(SlotUI& slotUI) {
  SlotUIModule::OnInitSlotUI(slotUI);
  OnFreespinActive(false);
}

void ModeBackdrops::OnFreespinActive(bool value) {
  SlotUIModule::OnFreespinActive(value);
  ShowEither(value, m_free, m_normal);
}

}  // namespace lumora
