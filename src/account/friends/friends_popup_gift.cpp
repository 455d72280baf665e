/*
 * Fills one scrolling list with two foldable groups and carries out collecting and sending. Show
 * loads the server's answer into _collectList and _sendList, and DisplayItems joins the unfolded
 * ones into _dataList, from which rows take their records by index. Collect and send requests go
 * through BeginCollecting and BeginSending, whose callbacks alert on an error or else call
 * MarkCollected or MarkSent. Those move entries from the open lists to the sets of finished IDs,
 * which rows consult to draw their state.
 */
#include "account/friends/friends_popup_gift.h"

#include "account/common/failure_alert.h"
#include "account/friends/friends_popup_gift_headers.h"
#include "account/friends/friends_popup_gift_item.h"
#include "account/friends/row_factory.h"
#include "app/core/constants.h"
#include "app/core/effects/collect_effector.h"
#include "app/core/lumora.h"
#include "app/core/popups/lm_popup_manager.h"
#include "app/core/requests/lm_http.h"
#include "app/net/user/user.h"
#include "framework/json/json_wrapper.h"
#include "framework/sound/sound_manager.h"
#include "lobby/widgets/count_indicator.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"

namespace lumora {
namespace {

using namespace JsonWrapper;

constexpr float kSpaceBetweenGroups = 15;
constexpr float kRowsRevealed = 1.5f;  // When the second group unfolds below the view.
constexpr float kRevealSeconds = 0.3f;

}  // namespace

LUMORA_COMPONENT(FriendsPopupGift);

// Leaves coins at 0 and giftID empty, and the empty giftID is what marks the record as a friend to
// send to.
FriendsPopupGift::DTO FriendsPopupGift::DTO::FromFriend(const Json& entry) {
  return {.friendID = GetString(entry, "userID"),
          .friendName = GetString(entry, "name"),
          .avatarID = GetInt(entry, "avatarID"),
          .picture = GetString(entry, "picture")};
}

FriendsPopupGift::DTO FriendsPopupGift::DTO::FromGift(const Json& entry) {
  DTO gift = FromFriend(entry);
  // A gift names its sender under "friendID", so this replaces what FromFriend read from "userID".
  gift.friendID = GetString(entry, "friendID");
  gift.coins = GetULong(entry, "coins");
  gift.content = GetString(entry, "content");
  gift.giftID = GetString(entry, "giftID");
  return gift;
}

void FriendsPopupGift::Bind(Binder& b) {
  FriendsView::Bind(b);
  b.Field("_itemTemplate", _itemTemplate);
  b.Field("_collectAll", _collectAll);
  b.Field("_sendAll", _sendAll);
  b.Field("_emptyGift", _emptyGift);
  b.Field("_emptyGiftMaxFriends", _emptyGiftMaxFriends);
  b.Field("_giftCountIndicator", _giftCountIndicator);
}

void FriendsPopupGift::Init(FriendsPopup& parent) {
  FriendsView::Init(parent);
  MakeRowsFrom(_itemTemplate, *_scrolView, *this);
  _collectAll->SetNodeActive(false);
  _sendAll->SetNodeActive(false);
}

Routine FriendsPopupGift::Show() {
  SetNodeActive(true);
  _emptyGift->SetActive(false);
  _emptyGiftMaxFriends->SetActive(false);

  const Json data = co_await QueryList(LMHTTP::Instance().QueryGift());
  if (data.IsNull()) co_return;
  // A new showing starts with both groups unfolded, whatever was folded before.
  IsExtendedCollect = IsExtendedSend = true;
  for (const Json& entry : data["list"].Items()) _collectList.push_back(DTO::FromGift(entry));
  for (const Json& entry : data["friends"].Items()) _sendList.push_back(DTO::FromFriend(entry));
  DisplayItems();
  _giftCountIndicator->Show(GetAllGiftCount());
}

void FriendsPopupGift::Hide() {
  FriendsView::Hide();
  _dataList.clear();
  _collectList.clear();
  _sendList.clear();
  // The finished IDs go too, so the next showing depends on the server's lists alone.
  _collectedList.clear();
  _sentList.clear();
}

void FriendsPopupGift::DisplayItems() {
  // A group whose entries are all done still counts, through its set of finished IDs. Its header
  // therefore stays and can say that everything is collected or sent.
  const bool hasCollectGroup = !_collectList.empty() || !_collectedList.empty();
  const bool hasSendGroup = !_sendList.empty() || !_sentList.empty();
  if (!hasCollectGroup && !hasSendGroup) {
    (User::Me().Friends.IsMaxFriends() ? _emptyGiftMaxFriends : _emptyGift)->SetActive(true);
    return;
  }

  _scrolView->Clear();
  _dataList = IsExtendedCollect ? _collectList : std::vector<DTO>();
  if (hasCollectGroup) _scrolView->SetFixItem(0, *_collectAll);
  if (hasSendGroup) {
    // Places count the headers as well. With 3 unfolded gifts the first header is at 0, the gifts
    // at 1 to 3 and the second header at 4; with the gifts folded it is at 1, and without a first
    // group at 0.
    const int location = hasCollectGroup ? std::ssize(_dataList) + 1 : 0;
    if (hasCollectGroup && IsExtendedCollect) {
      _scrolView->SetEmptySpace(location, kSpaceBetweenGroups);
    }
    _scrolView->SetFixItem(location, *_sendAll);
  }
  // Appended only after the location is worked out, which relies on _dataList holding just the
  // gifts. Setup is then given the number of records, without the headers.
  if (IsExtendedSend) _dataList.insert(_dataList.end(), _sendList.begin(), _sendList.end());
  _scrolView->Setup(std::ssize(_dataList));
}

void FriendsPopupGift::ExtendCollect(bool on) {
  IsExtendedCollect = on;
  DisplayItems();
}

void FriendsPopupGift::ExtendSend(bool on) {
  // Rebuilding the list would lose the player's place, so the position is read before and put back
  // after.
  const float position = _scrolView->GetConentPos();
  IsExtendedSend = on;
  DisplayItems();
  _scrolView->SetContentPos(position);
  // When the gifts alone fill the view, the friends unfold out of sight below. The list then
  // slides on by one and a half rows to reveal them: with rows 100 high and a position of 400, it
  // ends at 550.
  if (on && IsExtendedCollect && GetAllGiftCount() >= _scrolView->itemCountInView) {
    const float offset = kRowsRevealed * _scrolView->defaultItemSize;
    SlideYTo(_scrolView->content, position + offset, kRevealSeconds).Ease(Ease::OutCubic);
  }
}

FriendsPopupGift::DTO FriendsPopupGift::GetDTO(int index) const {
  return index >= 0 && index < std::ssize(_dataList) ? _dataList[index] : DTO{};
}

Coins FriendsPopupGift::GetAllGiftCoins() const {
  Coins coins = 0;
  for (const DTO& gift : _collectList) coins += gift.coins;
  return coins;
}

void FriendsPopupGift::Collect(const FriendsPopupGiftItem& item, Callback<> callback) {
  LMHTTP::Instance().ClaimGift(item.DTO.giftID,
                               BeginCollecting({item.DTO}, item.GetNode(), std::move(callback)));
}

void FriendsPopupGift::CollectAll(const FriendsPopupGiftCollectAllItem& header) {
  // Takes a copy of the whole list, so the number left comes to 0. The copy also lets
  // MarkCollected erase from _collectList while it walks over the gifts.
  LMHTTP::Instance().ClaimAllGift(BeginCollecting(_collectList, header.GetNode(), {}));
}

void FriendsPopupGift::Send(const FriendsPopupGiftItem& item, Callback<> callback) {
  LMHTTP::Instance().SendGift(item.DTO.friendID, BeginSending({item.DTO}, std::move(callback)));
}

void FriendsPopupGift::SendAll() { LMHTTP::Instance().SendAllGift(BeginSending(_sendList, {})); }

// The gifts are held by value until the answer, because a row can be given another record in the
// meantime. With 5 gifts open, collecting one makes left 4.
RequestCallback FriendsPopupGift::BeginCollecting(std::vector<DTO> gifts, const Node& source,
                                                  Callback<> callback) {
  SoundManager::Instance().PlayFX(Constants::Sound::COMMON_COLLECT);
  Lumora::Instance().Popup->OpenLoading();
  // Counted now, because the view may have been emptied by the time of the answer.
  const int left = GetAllGiftCount() - std::ssize(gifts);
  // Read at once, so that the coins start from where the player tapped even if the list has
  // scrolled since.
  const Vec3 from = source.WorldPosition();
  return {this, [this, gifts, left, from, callback](const WaitForHTTPReq& claim) {
            Lumora::Instance().Popup->CloseLoading();
            if (claim.IsError()) {
              kWarningAlert.Open(claim);
            } else {
              // The amount comes from the answer and not from the records shown.
              Lumora::Instance().Effector->AddCoin(GetULong(claim.Data, "coins"), from);
              User::Me().Friends.GiftCount.Set(left);
              _giftCountIndicator->Show(left);
              MarkCollected(gifts);
            }
            // Runs after the marking, so that a row which redraws itself here already finds its
            // new state.
            callback();
          }};
}

RequestCallback FriendsPopupGift::BeginSending(std::vector<DTO> friends, Callback<> callback) {
  Lumora::Instance().Popup->OpenLoading();
  return {this, [this, friends, callback](const WaitForHTTPReq& request) {
            Lumora::Instance().Popup->CloseLoading();
            if (request.IsError()) {
              kWarningAlert.Open(request);
            } else {
              MarkSent(friends);
            }
            callback();
          }};
}

void FriendsPopupGift::MarkCollected(const std::vector<DTO>& gifts) {
  const auto header = _scrolView->GetFixItem<FriendsPopupGiftCollectAllItem>();
  // Without the header in the list there is nothing on display to mark, so the lists are left
  // alone.
  if (!header) return;
  for (const DTO& gift : gifts) {
    // _dataList keeps the gift, so the row stays in place and shows its done mark until
    // DisplayItems next builds the list.
    std::erase(_collectList, gift);
    _collectedList.insert(gift.giftID);
  }
  header->UpdateItem();
  // Once the last gift is done the group folds, which also rebuilds the list and drops its
  // finished rows.
  if (_collectList.empty()) ExtendCollect(false);
}

// Works as MarkCollected does, but keyed by friendID, since a friend to send to has no giftID.
void FriendsPopupGift::MarkSent(const std::vector<DTO>& friends) {
  const auto header = _scrolView->GetFixItem<FriendsPopupGiftSendAllItem>();
  if (!header) return;
  for (const DTO& recipient : friends) {
    std::erase(_sendList, recipient);
    _sentList.insert(recipient.friendID);
  }
  header->UpdateItem();
  if (_sendList.empty()) ExtendSend(false);
}

}  // namespace lumora
