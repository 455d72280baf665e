#pragma once

#include "app/framework/lists/infinity_base_item.h"

// The fixed rows above the two groups of the gift list.
namespace lumora {

class Button;
class FriendsPopupGift;
class Text;
class Toggle;

class FriendsPopupGiftHeader : public InfinityBaseItem {
 public:
  void Bind(Binder& b) override;

 protected:
  void OnCreate() override;

  Ref<Text> _message;
  Ref<Node> _buttons;  // Holds the button and the toggle.
  Ref<Toggle> _extendToggle;
  Ref<FriendsPopupGift> _parentPopup;
};

class FriendsPopupGiftCollectAllItem final : public FriendsPopupGiftHeader {
 public:
  void Bind(Binder& b) override;
  void UpdateItem() override;

 private:
  void OnCreate() override;

  Ref<Text> _coins;
  Ref<Button> _collectAll;
  Ref<Node> _colletec;  // The mark for "all collected".
};

class FriendsPopupGiftSendAllItem final : public FriendsPopupGiftHeader {
 public:
  void Bind(Binder& b) override;
  void UpdateItem() override;

 private:
  void OnCreate() override;

  Ref<Button> _sendAll;
  Ref<Node> _sent;
};

}  // namespace lumora
