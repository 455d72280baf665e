#include "account/friends/friends_popup_suggest.h"

#include <algorithm>

#include "account/friends/friends_popup_suggest_item.h"
#include "account/friends/row_factory.h"
#include "app/core/lumora.h"
#include "app/core/popups/lm_popup_manager.h"
#include "app/core/requests/lm_http.h"
#include "app/net/http/error_codes.h"
#include "app/net/user/user.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"

namespace lumora {

LUMORA_COMPONENT(FriendsPopupSuggest);

void FriendsPopupSuggest::Bind(Binder& b) {
  FriendsView::Bind(b);
  b.Field("_itemTemplate", _itemTemplate);
  b.Field("_reqButton", _reqButton);
  b.Field("_allToggle", _allToggle);
  b.Field("_suggestEmpty", _suggestEmpty);
  b.Field("_suggestExceed", _suggestExceed);
}

void FriendsPopupSuggest::Init(FriendsPopup& parent) {
  FriendsView::Init(parent);
  MakeRowsFrom(_itemTemplate, *_scrolView, *this);
  _reqButton->onClick.Subscribe(this, &FriendsPopupSuggest::RequestFriends);
  _allToggle->onValueChanged.Subscribe(this, &FriendsPopupSuggest::OnAllToggle);
  _allToggle->SetOnQuietly(false);
}

Routine FriendsPopupSuggest::Show() {
  SetNodeActive(true);
  _suggestEmpty->SetActive(false);
  _suggestExceed->SetActive(false);
  _scrolView->Clear();
  _selectedIDList.clear();

  const Json data = co_await QueryList(LMHTTP::Instance().QuerySuggest());
  if (data.IsNull()) co_return;
  Friends& friends = User::Me().Friends;
  friends.UpdateSuggestFriends(data);
  if (friends.IsExceedingMyFriends()) {
    _suggestExceed->SetActive(true);
  } else if (friends.SuggestCount > 0) {
    _scrolView->Setup(FriendsPopupSuggestRowItem::RowsFor(friends.SuggestCount));
    co_await NextFrame();
    _allToggle->SetOn(true);
  } else {
    _suggestEmpty->SetActive(true);
  }
}

void FriendsPopupSuggest::Hide() {
  _allToggle->SetOnQuietly(false);
  FriendsView::Hide();
  _selectedIDList.clear();
  User::Me().Friends.ClearSuggestDTO();
}

bool FriendsPopupSuggest::IsSelected(const std::string& userID) const {
  return std::ranges::count(_selectedIDList, userID) > 0;
}

void FriendsPopupSuggest::AddRequestID(const std::string& userID, bool updateToggle) {
  if (userID.empty() || IsSelected(userID)) return;
  _selectedIDList.push_back(userID);
  if (updateToggle) UpdateToggleState();
}

void FriendsPopupSuggest::RemoveRequestID(const std::string& userID, bool updateToggle) {
  std::erase(_selectedIDList, userID);
  if (updateToggle) UpdateToggleState();
}

void FriendsPopupSuggest::UpdateToggleState() {
  _allToggle->SetOnQuietly(std::ssize(_selectedIDList) == User::Me().Friends.SuggestCount);
  UpdateReqButtonState();
}

void FriendsPopupSuggest::UpdateReqButtonState() {
  _reqButton->SetInteractable(!_selectedIDList.empty());
}

void FriendsPopupSuggest::OnAllToggle(bool on) {
  const Friends& friends = User::Me().Friends;
  if (friends.SuggestCount == 0) return;
  if (on) {
    for (int i = 0; i < friends.SuggestCount; ++i) {
      AddRequestID(friends.GetSuggestDTO(i).userID, false);
    }
  } else {
    _selectedIDList.clear();
  }
  UpdateReqButtonState();
  for (const auto& cell : FriendsPopupSuggestRowItem::CellsOf(*_scrolView)) {
    cell->UpdateSelectToggle();
  }
}

void FriendsPopupSuggest::RequestFriends() {
  if (_selectedIDList.empty()) return;
  Lumora::Instance().Popup->OpenLoading();
  LMHTTP::Instance().RequestFriend(_selectedIDList, {this, &FriendsPopupSuggest::OnRequested});
}

void FriendsPopupSuggest::OnRequested(const WaitForHTTPReq& request) {
  LMPopupManager& popups = *Lumora::Instance().Popup;
  popups.CloseLoading();
  _selectedIDList.clear();
  _allToggle->SetOn(false);
  if (request.IsSuccess()) return Reload();

  const bool isExceeded = request.ErrorCode() == ServerError::REQ_EXCEEDED;
  popups.OpenSystemAlert(request.ErrorMessage(), "Okay", isExceeded ? "Request exceeded" : "",
                         {this, [this] { Reload(); }});
}

}  // namespace lumora
