/*
 * Shows the player's friends as a grid, with sorting, a profile on tap and a manage mode for
 * removing several at once. Show fetches the friends into the shared User data, and SortList
 * orders them there and sets up the rows. In manage mode ItemClick collects IDs in
 * _selectedIDList, which OnUnFriend hands to Delete; the answer reloads the view. A watcher on the
 * drop-down sends messages up the nodes to drive its open and close animation.
 */
#include "account/friends/friends_popup_my.h"

#include <algorithm>

#include "account/friends/friends_popup.h"
#include "account/friends/friends_popup_my_item.h"
#include "account/friends/friends_profile.h"
#include "account/friends/row_factory.h"
#include "app/core/lumora.h"
#include "app/core/popups/lm_popup_manager.h"
#include "app/core/requests/lm_http.h"
#include "app/net/user/user.h"
#include "platform/animation/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"

namespace lumora {

// Goes on the drop-down's list, and tells the nodes above when that opens and closes.
class FriendsPopupMyDropdownWatcher final : public Component {
  // The node's name tells the cases apart: activation counts for "Template" and destruction for
  // "Dropdown List", and under other names both pass silently.
  void OnActivate() override {
    if (GetNode().Name() == "Template") TellParents("DropdownShow");
  }
  void OnDestroy() override {
    if (GetNode().Name() == "Dropdown List") TellParents("DropdownHide");
  }
  void TellParents(std::string_view message) const {
    // Starts at the watcher's own node and goes up to the root, so it needs no reference to the
    // view. FriendsPopupMy receives the messages through the handlers named in Bind.
    for (Node* node = &GetNode(); node; node = node->ParentOrNull()) node->Send(message);
  }
};

LUMORA_COMPONENT(FriendsPopupMyDropdownWatcher);
LUMORA_COMPONENT(FriendsPopupMy);

void FriendsPopupMy::Bind(Binder& b) {
  FriendsView::Bind(b);
  b.Field("_dropdown", _dropdown);
  b.Field("_itemTemplate", _itemTemplate);
  b.Field("_profile", _profile);
  b.Field("_btnManage", _btnManage);
  b.Field("_btnFriend", _btnFriend);
  b.Field("_btnCancle", _btnCancle);
  b.Field("_emptyFriends", _emptyFriends);
  b.Handler("DropdownShow", &FriendsPopupMy::DropdownShow);
  b.Handler("DropdownHide", &FriendsPopupMy::DropdownHide);
}

void FriendsPopupMy::Init(FriendsPopup& parent) {
  // DropdownShow and DropdownHide use the animator without a check, so it is fetched before
  // anything else here.
  _dropdownAnim = _dropdown->GetNode().Get<Animator>();
  FriendsView::Init(parent);
  // The order must match the values of Friends::SortOption, because SortList turns the chosen
  // position directly into one.
  _dropdown->SetOptions({"LOGIN DATE", "FRIENDS", "SEND GIFT"});
  _dropdown->onValueChanged.Subscribe(this, &FriendsPopupMy::OnDropdownChanged);
  MakeRowsFrom(_itemTemplate, *_scrolView, *this);
  _firstTime = true;
  _btnManage->onClick.Subscribe(this, &FriendsPopupMy::OnManage);
  _btnFriend->onClick.Subscribe(this, &FriendsPopupMy::OnUnFriend);
  _btnCancle->onClick.Subscribe(this, &FriendsPopupMy::OnCancle);
  _profile->SetNodeActive(false);
}

Routine FriendsPopupMy::Show() {
  SetNodeActive(true);
  co_await NextFrame();
  _emptyFriends->SetActive(false);
  SetManageMode(false);
  _scrolView->Clear();

  const Json data = co_await QueryList(LMHTTP::Instance().QueryFriend());
  if (data.IsNull()) co_return;
  Friends& friends = User::Me().Friends;
  friends.UPdateMyFriends(data);
  if (friends.CurrentFriends > 0) {
    SortList(_dropdown->Value());
  } else if (_firstTime) {
    // With no friends on a first showing, the player is taken to the suggestions. On coming back
    // to this tab they get the empty message instead, and so are able to stay here.
    _parent->MoveTab(FriendsTab::SuggestFriends);
  } else {
    _emptyFriends->SetActive(true);
  }
}

void FriendsPopupMy::Hide() {
  DropdownHide();
  FriendsView::Hide();
  // After the deactivation, which closes the view and so makes the next showing a first.
  _firstTime = false;
  User::Me().Friends.ClearFriendDTO();
  SetManageMode(false);
}

void FriendsPopupMy::Close() {
  Hide();
  // Hide has just cleared the flag, so it must be set afterwards.
  _firstTime = true;
}

void FriendsPopupMy::SortList(int sortOption) {
  Friends& friends = User::Me().Friends;
  CurrentSortOption = Friends::SortOption{sortOption};
  friends.SortFriends(CurrentSortOption);
  _scrolView->Clear();
  // The list counts rows, not friends: 12 friends need 3 rows.
  _scrolView->Setup(FriendsPopupMyRowItem::RowsFor(friends.CurrentFriends));
}

// Every change of mode, in either direction, drops the ticks. The cells are refreshed last, when
// both the mode and the ticks are up to date.
void FriendsPopupMy::SetManageMode(bool on) {
  ManageMode = on;
  _btnManage->SetNodeActive(!on);
  _btnFriend->SetNodeActive(on);
  _btnCancle->SetNodeActive(on);
  _selectedIDList.clear();
  // Nothing is ticked yet; ItemClick enables the button with the first tick.
  if (on) _btnFriend->SetInteractable(false);
  for (const auto& cell : FriendsPopupMyRowItem::CellsOf(*_scrolView)) cell->UpdateCheckMark();
}

bool FriendsPopupMy::IsSelected(const std::string& userID) const {
  return std::ranges::count(_selectedIDList, userID) > 0;
}

void FriendsPopupMy::ItemClick(FriendsPopupMyColItem& cell) {
  if (!ManageMode) return OpenFriendPopup(cell.DTO);
  // Toggles the tick: erase returns 0 if the ID was not in the list, and only then is it added. A
  // second tap on the same cell removes it again.
  if (std::erase(_selectedIDList, cell.UserID()) == 0) _selectedIDList.push_back(cell.UserID());
  cell.UpdateCheckMark();
  _btnFriend->SetInteractable(!_selectedIDList.empty());
}

void FriendsPopupMy::OpenFriendPopup(const MyFriendsDTO& dto) { _profile->Open(dto); }

void FriendsPopupMy::OnUnFriend() {
  if (!_selectedIDList.empty()) Delete(_selectedIDList);
}

void FriendsPopupMy::Delete(const std::vector<std::string>& userIDs, Callback<> done) {
  // Takes no notice of the result. It must not read userIDs either: OnUnFriend passes
  // _selectedIDList by reference, and that may be cleared before the answer arrives.
  const auto onAnswer = [this, done] {
    Lumora::Instance().Popup->CloseLoading();
    Reload();
    done();
  };
  Lumora::Instance().Popup->OpenLoading();
  LMHTTP::Instance().DeleteFriend(userIDs, {this, onAnswer});
}

void FriendsPopupMy::OnDropdownChanged(int value) {
  // The closing animation starts on the choice itself, without waiting for the watcher's message
  // when the list is destroyed. Clearing the flag twice does no harm.
  DropdownHide();
  SortList(value);
}

void FriendsPopupMy::DropdownShow() { _dropdownAnim->SetBool("open", true); }

void FriendsPopupMy::DropdownHide() { _dropdownAnim->SetBool("open", false); }

}  // namespace lumora
