#include "games/slot71/slot71_popups.h"

#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(Slot71_FreespinsPopup);
LUMORA_COMPONENT(Slot71_ExtraPopup);
LUMORA_COMPONENT(Slot71_ResultPopup);

void Slot71_FreespinsPopup::Bind(Binder& b) {
  AnnouncementPopup::Bind(b);
  b.Field("m_TimeForAppear", m_TimeForAppear);
}

void Slot71_ResultPopup::Bind(Binder& b) {
  ResultPopup::Bind(b);
  b.Field("m_TimeForAppear", m_TimeForAppear);
}

}  // namespace lumora
