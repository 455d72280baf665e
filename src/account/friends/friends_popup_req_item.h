#pragma once

#include "account/friends/friends_popup_request.h"
#include "account/friends/person_labels.h"
#include "app/framework/lists/infinity_base_item.h"

namespace lumora {

class CanvasGroup;
class FriendsActiveIndicator;

// One friend request. It fades when it has been answered, and those below slide up.
class FriendsPopupReqItem final : public InfinityBaseItem, private PersonLabels {
 public:
  void Bind(Binder& b) override;
  void Init(FriendsPopupRequest& view);

  void UpdateItem() override;
  void SetPosition(Vec3 position) override;
  void MovePosition(Vec3 position) override;
  void Remove(Callback<InfinityBaseItem&> callback) override;

  void Accept() { _parentPopup->Accet(*this); }
  void Refuse() { _parentPopup->Refuse(*this); }

  FriendsPopupRequest::DTO DTO;

 private:
  Ref<Text> _friendsCount;
  Ref<FriendsActiveIndicator> _activeIndicator;
  Ref<Button> _acceptButton;
  Ref<Button> _refuseButton;
  Ref<CanvasGroup> _group;
  Ref<FriendsPopupRequest> _parentPopup;
};

}  // namespace lumora
