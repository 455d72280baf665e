#include "games/slot20/slot20_popups.h"

#include "platform/templates/binder.h"
#include "slot/kit/displays/showing.h"

namespace lumora {

LUMORA_COMPONENT(Slot20_FreespinsPopup);
LUMORA_COMPONENT(Slot20_FreespinsResultPopup);
LUMORA_COMPONENT(Slot20_PaytablePopup);

void Slot20_PaytablePopup::Bind(Binder& b) {
  Popup::Bind(b);
  b.Field("payTablePages", payTablePages);
  b.Handler("OnBackButtonHandler", &Slot20_PaytablePopup::OnBackButtonHandler);
  b.Handler("OnNextButtonHandler", &Slot20_PaytablePopup::OnNextButtonHandler);
}

void Slot20_PaytablePopup::Init() {
  Popup::Init();
  m_iPageIndx = 0;
  ShowPage();
}

void Slot20_PaytablePopup::OnBackButtonHandler() {
  const int pages = static_cast<int>(payTablePages.size());
  if (pages == 0) return;
  m_iPageIndx = (m_iPageIndx + pages - 1) % pages;
  ShowPage();
}

void Slot20_PaytablePopup::OnNextButtonHandler() {
  const int pages = static_cast<int>(payTablePages.size());
  if (pages == 0) return;
  m_iPageIndx = (m_iPageIndx + 1) % pages;
  ShowPage();
}

void Slot20_PaytablePopup::ShowPage() { ShowOnly(payTablePages, m_iPageIndx); }

}  // namespace lumora
