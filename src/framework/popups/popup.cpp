/*
 * Hands closing and day blocks on to the popup manager, which keeps the list of open popups. An
 * override of Close therefore has to call this one for the popup to leave that list.
 */
#include "framework/popups/popup.h"

#include "framework/popups/popup_manager.h"
#include "platform/templates/binder.h"

namespace lumora {

void Popup::SetID(std::string id) {
  if (m_id.empty()) m_id = std::move(id);
}

void Popup::Close() { PopupManager::Instance().Close(*this); }

void Popup::SetBlockToday(bool value) { PopupManager::Instance().SetBlockToday(m_id, value); }

void Popup::Bind(Binder& b) {
  Component::Bind(b);
  b.Handler("Close", &Popup::Close);
}
LUMORA_COMPONENT(Popup);

}  // namespace lumora
