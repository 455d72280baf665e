/*
 * Draws one row of the gift list, which serves as either a gift or a friend depending on its
 * record. UpdateItem copies the record for the row's current index, and ShowState derives the
 * button and done mark from the view's sets of finished IDs. A tap locks the button and calls the
 * view, which runs ShowState again after the answer.
 */
#include "account/friends/friends_popup_gift_item.h"

#include "app/core/text/emoji_font_util.h"
#include "lobby/icons/icon_avatar.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

// Shows one of three states: the button if the action applies and is open, the mark if it applies
// and is done, and neither if it belongs to the other kind of row.
void ShowAction(Button& button, Node& doneMark, bool applies, bool isDone) {
  button.SetInteractable(!isDone);
  button.SetNodeActive(applies && !isDone);
  doneMark.SetActive(applies && isDone);
}

}  // namespace

LUMORA_COMPONENT(FriendsPopupGiftItem);

void FriendsPopupGiftItem::Bind(Binder& b) {
  InfinityBaseItem::Bind(b);
  b.Field("_avatar", _avatar);
  b.Field("_nameText", _nameText);
  b.Field("_messageText", _messageText);
  b.Field("_collectBG", _collectBG);
  b.Field("_collectButton", _collectButton);
  b.Field("_collectedObject", _collectedObject);
  b.Field("_sendBG", _sendBG);
  b.Field("_sendButton", _sendButton);
  b.Field("_sentObject", _sentObject);
}

void FriendsPopupGiftItem::Init(FriendsPopupGift& view) {
  _parentPopup = view;
  _collectButton->onClick.Subscribe(this, &FriendsPopupGiftItem::OnCollect);
  _sendButton->onClick.Subscribe(this, &FriendsPopupGiftItem::OnSend);
}

void FriendsPopupGiftItem::UpdateItem() {
  // An index out of range yields an empty record, which is then drawn as a friend row because its
  // giftID is empty.
  DTO = _parentPopup->GetDTO(Index());
  const bool isGift = DTO.IsCollectableItem();
  _avatar->UpdateIcon(DTO.avatarID, DTO.picture);
  _nameText->SetText(DTO.friendName);
  _messageText->SetText(isGift ? "Sent you " + EmojiFontUtil::GetCoins(DTO.coins) + " Coins"
                               : "Send a gift to this player");
  _collectBG->SetNodeActive(isGift);
  _sendBG->SetNodeActive(!isGift);
  ShowState();
}

void FriendsPopupGiftItem::ShowState() {
  const bool isGift = DTO.IsCollectableItem();
  ShowAction(*_collectButton, *_collectedObject, isGift, _parentPopup->IsCollected(DTO.giftID));
  ShowAction(*_sendButton, *_sentObject, !isGift, _parentPopup->IsSent(DTO.friendID));
}

void FriendsPopupGiftItem::OnCollect() {
  // Locked at once against a second tap during the request. ShowState unlocks it after a failure,
  // when the gift is still not marked as collected.
  _collectButton->SetInteractable(false);
  // By the time of the answer the row may hold another record. ShowState reads the current one, so
  // it draws the right state in either case.
  _parentPopup->Collect(*this, {this, &FriendsPopupGiftItem::ShowState});
}

void FriendsPopupGiftItem::OnSend() {
  _sendButton->SetInteractable(false);
  _parentPopup->Send(*this, {this, &FriendsPopupGiftItem::ShowState});
}

}  // namespace lumora
