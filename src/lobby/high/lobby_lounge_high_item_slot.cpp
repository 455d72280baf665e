/*
 * Shows one game in a group's skin and reports when it is to be played. The icon and the tag are
 * filled in here, while showing the entrance and handling taps are left to SlotEntrance.
 */
#include "lobby/high/lobby_lounge_high_item_slot.h"

#include "lobby/icons/icon_slot.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace lumora {

LUMORA_COMPONENT(LobbyLoungeHighItemSlot);

void LobbyLoungeHighItemSlot::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_newTag", _newTag);
  b.Field("_idContainer", _idContainer);
  b.Field("_idText", _idText);
}

void LobbyLoungeHighItemSlot::OnCreate() {
  _icon = GetNode().GetInChildren<IconSlot>(Inactive::Include);
  _icon->Clear();
  m_entrance.AttachTo(GetNode());
  m_entrance.GetButton().onClick.Subscribe(this, &LobbyLoungeHighItemSlot::OnSlotClick);
}

void LobbyLoungeHighItemSlot::Active() {
  SetNodeActive(true);
  // A place without a game is still switched on, with the icon as OnCreate cleared it.
  if (!SlotInfo) return;
  _icon->UpdateIcon(SlotInfo->ID);
  _newTag->SetActive(SlotInfo->IsNew());
  _idContainer->SetActive(false);
  m_entrance.Show(*SlotInfo);
}

void LobbyLoungeHighItemSlot::Deactive() {
  SetNodeActive(false);
  m_entrance.Hide();
}

void LobbyLoungeHighItemSlot::OnSlotClick() {
  // Raised from a callback handed to the entrance, not directly by the click.
  m_entrance.Tap({this, [this] { OnLoadSlot.Raise(*this); }});
}

}  // namespace lumora
