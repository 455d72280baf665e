/*
 * Draws the two group headers and passes their buttons and fold toggles on to the gift view. The
 * headers keep no counts of their own: UpdateItem asks the view each time, and the view calls it
 * again after entries are marked done. Taps go the other way, as direct calls to the view.
 */
#include "account/friends/friends_popup_gift_headers.h"

#include <fmt/format.h>

#include "account/friends/friends_popup_gift.h"
#include "app/core/text/emoji_font_util.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace lumora {

LUMORA_COMPONENT(FriendsPopupGiftCollectAllItem);
LUMORA_COMPONENT(FriendsPopupGiftSendAllItem);

void FriendsPopupGiftHeader::Bind(Binder& b) {
  InfinityBaseItem::Bind(b);
  b.Field("_message", _message);
  b.Field("_buttons", _buttons);
  b.Field("_extendToggle", _extendToggle);
}

void FriendsPopupGiftHeader::OnCreate() {
  // Found by walking up the nodes, so a header must sit below the gift view. The derived classes
  // call this first because they use _parentPopup straight away.
  _parentPopup = GetNode().GetInParents<FriendsPopupGift>();
}

void FriendsPopupGiftCollectAllItem::Bind(Binder& b) {
  FriendsPopupGiftHeader::Bind(b);
  b.Field("_coins", _coins);
  b.Field("_collectAll", _collectAll);
  b.Field("_colletec", _colletec);
}

void FriendsPopupGiftCollectAllItem::OnCreate() {
  FriendsPopupGiftHeader::OnCreate();
  // The header passes itself along because the coin effect starts from its position.
  _collectAll->onClick.Subscribe(this, [this] { _parentPopup->CollectAll(*this); });
  // Set before the subscription, so that taking over the starting state does not call
  // ExtendCollect and rebuild the list.
  _extendToggle->SetOn(_parentPopup->IsExtendedCollect);
  _extendToggle->onValueChanged.Subscribe(_parentPopup.Get(), &FriendsPopupGift::ExtendCollect);
}

void FriendsPopupGiftCollectAllItem::UpdateItem() {
  const int count = _parentPopup->GetAllGiftCount();
  const bool anyLeft = count > 0;
  // Hiding this node takes away the fold toggle together with the button, so a finished group
  // cannot be unfolded into nothing.
  _buttons->SetActive(anyLeft);
  _colletec->SetActive(!anyLeft);
  _coins->SetNodeActive(anyLeft);
  _coins->SetText(anyLeft ? EmojiFontUtil::GetCoins(_parentPopup->GetAllGiftCoins()) : "");
  _message->SetText(anyLeft ? fmt::format("You have <color=#FFD600>{}</color>  Free Gifts", count)
                            : "You've received all gifts.");
}

void FriendsPopupGiftSendAllItem::Bind(Binder& b) {
  FriendsPopupGiftHeader::Bind(b);
  b.Field("_sendAll", _sendAll);
  b.Field("_sent", _sent);
}

void FriendsPopupGiftSendAllItem::OnCreate() {
  FriendsPopupGiftHeader::OnCreate();
  _sendAll->onClick.Subscribe(_parentPopup.Get(), &FriendsPopupGift::SendAll);
  // Set before subscribing for the same reason as in the collect header.
  _extendToggle->SetOn(_parentPopup->IsExtendedSend);
  _extendToggle->onValueChanged.Subscribe(_parentPopup.Get(), &FriendsPopupGift::ExtendSend);
}

// The count covers friends not yet sent to: after 2 of 6 are done it reads 4, and at 0 the sent
// mark replaces the buttons.
void FriendsPopupGiftSendAllItem::UpdateItem() {
  const int count = _parentPopup->GetAllSendCount();
  const bool anyLeft = count > 0;
  _buttons->SetActive(anyLeft);
  _sent->SetActive(!anyLeft);
  _message->SetText(anyLeft ? fmt::format("Send gifts to <color=#FFD600>{}</color> Friends.", count)
                            : "You've Sent all gifts.");
}

}  // namespace lumora
