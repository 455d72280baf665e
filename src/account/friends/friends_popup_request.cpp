#include "account/friends/friends_popup_request.h"

#include "account/friends/friends_popup_req_item.h"
#include "account/friends/row_factory.h"
#include "app/core/lumora.h"
#include "app/core/popups/lm_popup_manager.h"
#include "app/core/requests/lm_http.h"
#include "app/net/http/error_codes.h"
#include "app/net/user/user.h"
#include "framework/json/json_wrapper.h"
#include "lobby/widgets/count_indicator.h"
#include "platform/ui/button.h"

namespace lumora {

LUMORA_COMPONENT(FriendsPopupRequest);

FriendsPopupRequest::DTO FriendsPopupRequest::DTO::From(const Json& entry) {
  using namespace JsonWrapper;
  return {.userID = GetString(entry, "userID"),
          .active = GetBoolean(entry, "active"),
          .friends = GetInt(entry, "friends"),
          .userName = GetString(entry, "name"),
          .level = GetInt(entry, "level"),
          .avatarID = GetInt(entry, "avatarID", 1),
          .loginSeconds = GetInt(entry, "loginSeconds"),
          .requestID = GetInt(entry, "requestID"),
          .picture = GetString(entry, "picture")};
}

void FriendsPopupRequest::Bind(Binder& b) {
  FriendsView::Bind(b);
  b.Field("_itemTemplate", _itemTemplate);
  b.Field("_acceptAll", _acceptAll);
  b.Field("_refuseAll", _refuseAll);
  b.Field("_reqMax", _reqMax);
  b.Field("_reqEmpty", _reqEmpty);
  b.Field("_reqCountIndicator", _reqCountIndicator);
}

void FriendsPopupRequest::Init(FriendsPopup& parent) {
  FriendsView::Init(parent);
  MakeRowsFrom(_itemTemplate, *_scrolView, *this);
  _acceptAll->onClick.Subscribe(this, &FriendsPopupRequest::AcceptAll);
  _refuseAll->onClick.Subscribe(this, &FriendsPopupRequest::RefuseAll);
}

Routine FriendsPopupRequest::Show() {
  SetNodeActive(true);
  _reqEmpty->SetActive(false);
  _reqMax->SetActive(User::Me().Friends.IsMaxFriends());
  if (_reqMax->IsActiveSelf()) co_return;

  const Json data = co_await QueryList(LMHTTP::Instance().QueryRequest());
  if (data.IsNull()) co_return;
  for (const Json& entry : data["list"].Items()) _dataList.push_back(DTO::From(entry));
  ShowEmptyIfNoneLeft();
  if (_dataList.empty()) co_return;
  _reqCountIndicator->Show(std::ssize(_dataList));
  _scrolView->Setup(std::ssize(_dataList));
}

void FriendsPopupRequest::Hide() {
  FriendsView::Hide();
  _dataList.clear();
}

FriendsPopupRequest::DTO FriendsPopupRequest::GetDTO(int index) const {
  return index >= 0 && index < std::ssize(_dataList) ? _dataList[index] : DTO{};
}

void FriendsPopupRequest::Accet(const FriendsPopupReqItem& item) {
  const int requestID = item.DTO.requestID;
  const auto onAnswer = [this, requestID](const WaitForHTTPReq& request) {
    RemoveRow(requestID);
    OnAccepted(request);
  };
  Lumora::Instance().Popup->OpenLoading();
  LMHTTP::Instance().AcceptFriend(requestID, {this, onAnswer});
}

void FriendsPopupRequest::AcceptAll() {
  const auto onAnswer = [this](const WaitForHTTPReq& request) {
    RemoveAllRows();
    OnAccepted(request);
  };
  Lumora::Instance().Popup->OpenLoading();
  LMHTTP::Instance().AcceptAllFriend({this, onAnswer});
}

void FriendsPopupRequest::Refuse(const FriendsPopupReqItem& item) {
  LMHTTP::Instance().RefuseFriend(item.DTO.requestID);
  RemoveRow(item.DTO.requestID);
  ShowEmptyIfNoneLeft();
}

void FriendsPopupRequest::RefuseAll() {
  LMHTTP::Instance().RefuseAllFriend();
  RemoveAllRows();
  ShowEmptyIfNoneLeft();
}

// By its record: the row that was tapped may show another by now.
void FriendsPopupRequest::RemoveRow(int requestID) {
  for (const Ref<FriendsPopupReqItem>& row : _scrolView->GetItems<FriendsPopupReqItem>()) {
    if (row->Index() == InfinityBaseItem::kUnplaced || row->DTO.requestID != requestID) continue;
    std::erase_if(_dataList, [requestID](const DTO& dto) { return dto.requestID == requestID; });
    return _scrolView->RemoveItem(*row);
  }
}

void FriendsPopupRequest::RemoveAllRows() {
  _dataList.clear();
  _scrolView->Clear();
}

void FriendsPopupRequest::OnAccepted(const WaitForHTTPReq& request) {
  Lumora::Instance().Popup->CloseLoading();
  _reqCountIndicator->Show(std::ssize(_dataList));
  if (request.IsError()) return HandleAcceptError(request);
  ShowEmptyIfNoneLeft();
}

void FriendsPopupRequest::HandleAcceptError(const WaitForHTTPReq& request) {
  const auto alert = [&request](const char* title, PopupCallback onOkay) {
    Lumora::Instance().Popup->OpenSystemAlert(request.ErrorMessage(), "Okay", title, onOkay);
  };
  switch (request.ErrorCode()) {
    case ServerError::REQ_MAX_YOUR_FRIENDS:
      return alert("Max Friends", {this, [this] { _reqMax->SetActive(true); }});
    case ServerError::REQ_FULL_OF_FRIENDS:
      return alert("Max Friends", {this, &FriendsPopupRequest::ShowEmptyIfNoneLeft});
    default: return alert("WARNING", {});
  }
}

void FriendsPopupRequest::ShowEmptyIfNoneLeft() { _reqEmpty->SetActive(_dataList.empty()); }

}  // namespace lumora
