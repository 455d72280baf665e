#pragma once

#include <string>
#include <vector>

#include "account/friends/friends_view.h"

namespace lumora {

class Button;
class FriendsPopupSuggestRowItem;
class Toggle;

// Players whom the server proposes. All begin ticked, and one button asks those who still are.
class FriendsPopupSuggest final : public FriendsView {
 public:
  void Bind(Binder& b) override;
  void Init(FriendsPopup& parent) override;
  Routine Show() override;
  void Hide() override;

  void AddRequestID(const std::string& userID, bool updateToggle);
  void RemoveRequestID(const std::string& userID, bool updateToggle);
  bool IsSelected(const std::string& userID) const;

 private:
  void UpdateToggleState();
  void UpdateReqButtonState();
  void OnAllToggle(bool on);
  void RequestFriends();
  void OnRequested(const WaitForHTTPReq& request);

  Ref<FriendsPopupSuggestRowItem> _itemTemplate;
  Ref<Button> _reqButton;
  Ref<Toggle> _allToggle;
  Ref<Node> _suggestEmpty;
  Ref<Node> _suggestExceed;  // For a full friend list.

  std::vector<std::string> _selectedIDList;
};

}  // namespace lumora
