#pragma once

#include <string>
#include <vector>

#include "account/friends/friends_view.h"

namespace lumora {

class Button;
class CountIndicator;
class FriendsPopupReqItem;

// The friend requests that the player has received.
class FriendsPopupRequest final : public FriendsView {
 public:
  struct DTO {
    static DTO From(const Json& entry);

    std::string userID;
    bool active = false;
    int friends = 0;
    std::string userName;
    int level = 0;
    int avatarID = 0;
    int loginSeconds = 0;
    int requestID = 0;
    std::string picture;
  };

  void Bind(Binder& b) override;
  void Init(FriendsPopup& parent) override;
  Routine Show() override;
  void Hide() override;

  // An empty record when there is no such row.
  DTO GetDTO(int index) const;
  void Accet(const FriendsPopupReqItem& item);
  void Refuse(const FriendsPopupReqItem& item);
  void AcceptAll();
  void RefuseAll();

 private:
  void RemoveRow(int requestID);
  void RemoveAllRows();
  void OnAccepted(const WaitForHTTPReq& request);
  void HandleAcceptError(const WaitForHTTPReq& request);
  void ShowEmptyIfNoneLeft();

  Ref<FriendsPopupReqItem> _itemTemplate;
  Ref<Button> _acceptAll;
  Ref<Button> _refuseAll;
  Ref<Node> _reqMax;  // For a full friend list.
  Ref<Node> _reqEmpty;
  Ref<CountIndicator> _reqCountIndicator;

  std::vector<DTO> _dataList;
};

}  // namespace lumora
