#pragma once

#include <string>
#include <vector>

#include "account/friends/friends_view.h"
#include "app/net/user/friends.h"

namespace lumora {

class Animator;
class Button;
class Dropdown;
class FriendsPopupMyColItem;
class FriendsPopupMyRowItem;
class FriendsProfile;

// The player's friends, sorted one of three ways. In manage mode they are ticked for removal.
class FriendsPopupMy final : public FriendsView {
 public:
  void Bind(Binder& b) override;
  void Init(FriendsPopup& parent) override;
  Routine Show() override;
  void Hide() override;
  void Close() override;

  void SortList(int sortOption);
  void SetManageMode(bool on);
  bool IsSelected(const std::string& userID) const;
  void ItemClick(FriendsPopupMyColItem& cell);
  void OpenFriendPopup(const MyFriendsDTO& dto);
  // Whatever the server answers, the list is shown anew and `done` is called.
  void Delete(const std::vector<std::string>& userIDs, Callback<> done = {});

  bool ManageMode = false;
  Friends::SortOption CurrentSortOption = Friends::SortOption::LoginData;

 private:
  void OnManage() { SetManageMode(true); }
  void OnCancle() { SetManageMode(false); }
  void OnUnFriend();
  void OnDropdownChanged(int value);
  void DropdownShow();
  void DropdownHide();

  Ref<Dropdown> _dropdown;
  Ref<FriendsPopupMyRowItem> _itemTemplate;
  Ref<FriendsProfile> _profile;
  Ref<Button> _btnManage;
  Ref<Button> _btnFriend;  // Removes the ticked friends.
  Ref<Button> _btnCancle;
  Ref<Node> _emptyFriends;

  Ref<Animator> _dropdownAnim;
  bool _firstTime = true;
  std::vector<std::string> _selectedIDList;
};

}  // namespace lumora
