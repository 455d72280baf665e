#include "account/friends/friends_popup_my_item.h"

#include "account/friends/friends_active_indicator.h"
#include "account/friends/friends_popup_my.h"
#include "app/net/user/user.h"
#include "platform/ui/button.h"

namespace lumora {

LUMORA_COMPONENT(FriendsPopupMyRowItem);
LUMORA_COMPONENT(FriendsPopupMyColItem);

void FriendsPopupMyColItem::Bind(Binder& b) {
  Component::Bind(b);
  BindLabels(b);
  b.Field("_giftText", _giftText);
  b.Field("_friendsText", _friendsText);
  b.Field("_giftObject", _giftObject);
  b.Field("_friendsObject", _friendsObject);
  b.Field("_activeIndicator", _activeIndicator);
  b.Field("_checkObject", _checkObject);
  b.Field("_managerButton", _managerButton);
  b.Field("_button", _button);
}

void FriendsPopupMyColItem::Init(FriendsPopupMy& view) {
  _parentPopup = view;
  _button->onClick.Subscribe(this, [this] { _parentPopup->ItemClick(*this); });
}

void FriendsPopupMyColItem::ShowEntry(int index) {
  UpdateItem(User::Me().Friends.GetFriendDTO(index));
}

void FriendsPopupMyColItem::UpdateItem(const MyFriendsDTO& dto) {
  SetNodeActive(!dto.userID.empty());
  if (dto.userID.empty()) return;
  DTO = dto;
  ShowLabels(dto);
  _giftText->SetText(std::to_string(dto.gifts));
  _friendsText->SetText(std::to_string(dto.friends));
  _activeIndicator->Show(dto.active, dto.loginSeconds);

  const Friends::SortOption order = _parentPopup->CurrentSortOption;
  _giftObject->SetActive(order == Friends::SortOption::Gift);
  _friendsObject->SetActive(order == Friends::SortOption::Friends);
  _activeIndicator->SetNodeActive(order == Friends::SortOption::LoginData);
  UpdateCheckMark();
}

void FriendsPopupMyColItem::UpdateCheckMark() {
  const bool isTicked = _parentPopup->IsSelected(UserID());
  _managerButton->SetActive(_parentPopup->ManageMode);
  _checkObject->SetActive(isTicked);
  HighlightName(isTicked);
}

}  // namespace lumora
