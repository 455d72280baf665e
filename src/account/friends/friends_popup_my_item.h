#pragma once

#include "account/friends/friends_grid_row.h"
#include "account/friends/person_labels.h"
#include "app/net/user/friends.h"

namespace lumora {

class Button;
class FriendsActiveIndicator;
class FriendsPopupMy;

// One friend, with the figure that the list is sorted by.
class FriendsPopupMyColItem final : public Component, private PersonLabels {
 public:
  void Bind(Binder& b) override;
  void Init(FriendsPopupMy& view);

  void ShowEntry(int index);
  // An empty record hides the cell.
  void UpdateItem(const MyFriendsDTO& dto);
  void UpdateCheckMark();
  const std::string& UserID() const { return DTO.userID; }

  MyFriendsDTO DTO;

 private:
  Ref<Text> _giftText;
  Ref<Text> _friendsText;
  Ref<Node> _giftObject;
  Ref<Node> _friendsObject;
  Ref<FriendsActiveIndicator> _activeIndicator;
  Ref<Node> _checkObject;
  Ref<Node> _managerButton;  // The tick box.
  Ref<Button> _button;
  Ref<FriendsPopupMy> _parentPopup;
};

class FriendsPopupMyRowItem final : public FriendsGridRow<FriendsPopupMyColItem> {};

}  // namespace lumora
