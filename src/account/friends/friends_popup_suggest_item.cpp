#include "account/friends/friends_popup_suggest_item.h"

#include "account/friends/friends_popup_suggest.h"
#include "app/net/user/user.h"
#include "platform/ui/toggle.h"

namespace lumora {

LUMORA_COMPONENT(FriendsPopupSuggestRowItem);
LUMORA_COMPONENT(FriendsPopupSuggestColItem);

void FriendsPopupSuggestColItem::Bind(Binder& b) {
  Component::Bind(b);
  BindLabels(b);
  b.Field("_toggle", _toggle);
}

void FriendsPopupSuggestColItem::Init(FriendsPopupSuggest& view) {
  _parentPopup = view;
  _toggle->onValueChanged.Subscribe(this, &FriendsPopupSuggestColItem::OnValueChange);
}

void FriendsPopupSuggestColItem::ShowEntry(int index) {
  UpdateItem(User::Me().Friends.GetSuggestDTO(index));
}

void FriendsPopupSuggestColItem::UpdateItem(const SuggestDTO& dto) {
  _userID = dto.userID;
  SetNodeActive(!_userID.empty());
  if (_userID.empty()) return;
  ShowLabels(dto);
  UpdateSelectToggle();
}

void FriendsPopupSuggestColItem::UpdateSelectToggle() {
  _toggle->SetOn(_parentPopup->IsSelected(_userID));
}

void FriendsPopupSuggestColItem::SeletecItem() { _toggle->SetOn(true); }

void FriendsPopupSuggestColItem::RemoveItem() { _toggle->SetOn(false); }

void FriendsPopupSuggestColItem::OnValueChange(bool isOn) {
  if (isOn) {
    _parentPopup->AddRequestID(_userID, true);
  } else {
    _parentPopup->RemoveRequestID(_userID, true);
  }
  HighlightName(isOn);
}

}  // namespace lumora
