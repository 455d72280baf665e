#include "account/profile/profile_modify_item.h"

#include "lobby/icons/icon_avatar.h"
#include "platform/templates/binder.h"
#include "platform/ui/toggle.h"

namespace lumora {

LUMORA_COMPONENT(ProfileModifyItem);

void ProfileModifyItem::OnCreate() {
  _icon = GetNode().GetInChildren<IconAvatar>();
  _toggle = GetNode().Get<Toggle>();
  _toggle->onValueChanged.Subscribe(this, [this](bool isOn) {
    if (isOn) OnSelect.Raise(*this);
  });
}

void ProfileModifyItem::UpdateItem(int avatarID, std::optional<std::string> webPath) {
  AvatarID = avatarID;
  _icon->UpdateIcon(avatarID, std::move(webPath));
}

void ProfileModifyItem::Select() { _toggle->SetOn(true); }

}  // namespace lumora
