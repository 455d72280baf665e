#pragma once

#include "account/friends/friends_grid_row.h"
#include "account/friends/person_labels.h"
#include "app/net/user/friends.h"

namespace lumora {

class FriendsPopupSuggest;
class Toggle;

// One suggested player. The whole cell is its tick box.
class FriendsPopupSuggestColItem final : public Component, private PersonLabels {
 public:
  void Bind(Binder& b) override;
  void Init(FriendsPopupSuggest& view);

  void ShowEntry(int index);
  // An empty record hides the cell.
  void UpdateItem(const SuggestDTO& dto);
  void UpdateSelectToggle();
  void SeletecItem();
  void RemoveItem();

 private:
  void OnValueChange(bool isOn);

  Ref<Toggle> _toggle;
  Ref<FriendsPopupSuggest> _parentPopup;
  std::string _userID;
};

class FriendsPopupSuggestRowItem final : public FriendsGridRow<FriendsPopupSuggestColItem> {};

}  // namespace lumora
