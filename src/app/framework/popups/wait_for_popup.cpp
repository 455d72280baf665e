#include "app/framework/popups/wait_for_popup.h"

#include "app/framework/popups/custom_popup.h"

namespace lumora {

void WaitForPopup::SetPopup(CustomPopup& popup) {
  Popup = popup;
  m_turn = Turn::Now;
  _popupInitializer.CallOnce(popup);
  Done();
}

void WaitForPopup::AwaitTurn(CustomPopup& popup) {
  Popup = popup;
  m_turn = Turn::ToCome;
  Done();
}

bool WaitForPopup::keepWaiting() const {
  if (!IsDone()) return true;
  if (!Popup || m_turn == Turn::Over) return false;
  return m_turn == Turn::ToCome || Popup->IsOpen();
}

}  // namespace lumora
