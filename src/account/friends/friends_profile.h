#pragma once

#include "app/net/user/friends.h"
#include "platform/scene/component.h"

namespace lumora {

class Button;
class CanvasGroup;
class FriendsActiveIndicator;
class FriendsPopupMy;
class IconAvatar;
class Text;

// The card of one friend, over the friend list.
class FriendsProfile final : public Component {
 public:
  void Bind(Binder& b) override;
  void Open(const MyFriendsDTO& dto);
  void Close();

 private:
  void OnCreate() override;
  void AskToRemove();
  void Remove();

  Ref<Button> _unfriendButton;
  Ref<Button> _closeButton;
  Ref<IconAvatar> _avatar;
  Ref<FriendsActiveIndicator> _activeIndicator;
  Ref<Text> _txtName;
  Ref<Text> _txtLevel;
  Ref<Text> _txtFriends;
  Ref<Text> _txtGifts;

  Ref<FriendsPopupMy> _parentPopup;
  Ref<CanvasGroup> _group;
  MyFriendsDTO _dto;
};

}  // namespace lumora
