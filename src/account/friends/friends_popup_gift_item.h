/*
 * Declares the reusable row of the gift list, bound to its view by Init and given its content by
 * UpdateItem.
 */
#pragma once

#include "account/friends/friends_popup_gift.h"
#include "app/framework/lists/infinity_base_item.h"

namespace lumora {

class Button;
class IconAvatar;
class Image;
class Text;

// A gift to collect, or a friend to send one to.
class FriendsPopupGiftItem final : public InfinityBaseItem {
 public:
  void Bind(Binder& b) override;
  // Must come before UpdateItem, which asks the view for the record.
  void Init(FriendsPopupGift& view);
  void UpdateItem() override;

  // A copy, so it stays whole when the view rebuilds its lists.
  FriendsPopupGift::DTO DTO;

 private:
  void OnCollect();
  void OnSend();
  void ShowState();

  Ref<IconAvatar> _avatar;
  Ref<Text> _nameText;
  Ref<Text> _messageText;
  Ref<Image> _collectBG;
  Ref<Button> _collectButton;
  Ref<Node> _collectedObject;
  Ref<Image> _sendBG;
  Ref<Button> _sendButton;
  Ref<Node> _sentObject;
  Ref<FriendsPopupGift> _parentPopup;
};

}  // namespace lumora
