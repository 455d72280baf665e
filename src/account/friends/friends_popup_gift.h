#pragma once

#include <set>
#include <string>
#include <vector>

#include "account/friends/friends_view.h"
#include "platform/base/coins.h"

namespace lumora {

class CountIndicator;
class FriendsPopupGiftCollectAllItem;
class FriendsPopupGiftItem;
class FriendsPopupGiftSendAllItem;

// The gifts to collect and the friends to send one to: two groups of one list, each below a header
// that folds it. A row counts as done only once the server has agreed.
class FriendsPopupGift final : public FriendsView {
 public:
  struct DTO {
    static DTO FromGift(const Json& entry);
    static DTO FromFriend(const Json& entry);

    bool IsCollectableItem() const { return !giftID.empty(); }
    bool operator==(const DTO&) const = default;

    std::string friendID;
    std::string friendName;
    int avatarID = 0;
    std::string picture;
    Coins coins = 0;
    std::string content;
    std::string giftID;
  };

  void Bind(Binder& b) override;
  void Init(FriendsPopup& parent) override;
  Routine Show() override;
  void Hide() override;

  // `callback` runs after the answer, whatever that is.
  void Collect(const FriendsPopupGiftItem& item, Callback<> callback);
  void Send(const FriendsPopupGiftItem& item, Callback<> callback);
  void CollectAll(const FriendsPopupGiftCollectAllItem& header);
  void SendAll();

  void ExtendCollect(bool on);
  void ExtendSend(bool on);
  // Builds the list anew, without the rows that are done.
  void DisplayItems();

  // An empty record when there is no such row.
  DTO GetDTO(int index) const;
  int GetAllGiftCount() const { return static_cast<int>(_collectList.size()); }
  Coins GetAllGiftCoins() const;
  int GetAllSendCount() const { return static_cast<int>(_sendList.size()); }
  bool IsCollected(const std::string& giftID) const { return _collectedList.contains(giftID); }
  bool IsSent(const std::string& friendID) const { return _sentList.contains(friendID); }

  bool IsExtendedCollect = true;
  bool IsExtendedSend = true;

 private:
  // Each opens the spinner, and gives what the answer must be handed to.
  RequestCallback BeginCollecting(std::vector<DTO> gifts, const Node& source, Callback<> callback);
  RequestCallback BeginSending(std::vector<DTO> friends, Callback<> callback);
  void MarkCollected(const std::vector<DTO>& gifts);
  void MarkSent(const std::vector<DTO>& friends);

  Ref<FriendsPopupGiftItem> _itemTemplate;
  Ref<FriendsPopupGiftCollectAllItem> _collectAll;
  Ref<FriendsPopupGiftSendAllItem> _sendAll;
  Ref<Node> _emptyGift;
  Ref<Node> _emptyGiftMaxFriends;
  Ref<CountIndicator> _giftCountIndicator;

  std::vector<DTO> _dataList;  // The rows, in the list's order.
  std::vector<DTO> _collectList;
  std::vector<DTO> _sendList;
  std::set<std::string> _collectedList;
  std::set<std::string> _sentList;
};

}  // namespace lumora
