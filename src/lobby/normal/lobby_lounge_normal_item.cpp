/*
 * Draws one game tile and handles its tap. SetInfo stores the game without drawing it; Active
 * shows the marks, icon and entrance when the tile is switched on, and Deactive hides the entrance
 * again. ItemActivator in the grid calls one of the two on each frame, so both return at once when
 * nothing changes.
 */
#include "lobby/normal/lobby_lounge_normal_item.h"

#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "app/framework/extensions/collection_extension.h"
#include "app/net/facebook/my_fb.h"
#include "lobby/icons/icon_slot.h"
#include "lobby/lounge/lobby_lounge_item_info.h"
#include "lobby/normal/lobby_lounge_normal_jackpot.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"

namespace lumora {
namespace {

// Whether the mark is now on the tile.
bool ShowMark(const Ref<Node>& mark, bool wanted) {
  if (mark) mark->SetActive(wanted);
  return mark && wanted;
}

}  // namespace

LUMORA_COMPONENT(LobbyLoungeNormalItem);

void LobbyLoungeNormalItem::Bind(Binder& b) {
  LobbyLoungeItem::Bind(b);
  b.Field("_newTag", _newTag);
  b.Field("_hotTag", _hotTag);
  b.Field("_featuredTag", _featuredTag);
  b.Field("_nruRewrad", _nruRewrad);
  b.Field("_jackpotObject", _jackpotObject);
  b.Field("_idContainer", _idContainer);
}

void LobbyLoungeNormalItem::OnCreate() {
  _icon = GetNode().GetInChildren<IconSlot>(Inactive::Include);
  m_entrance.AttachTo(GetNode());
  m_entrance.GetButton().onClick.Subscribe(this, &LobbyLoungeNormalItem::OnSlotClick);
}

void LobbyLoungeNormalItem::SetInfo(const LobbyLoungeItemInfo& info) {
  _isSmall = info.IsSmall();
  SlotInfo = info.SlotInfo;
  if (SlotInfo) Lumora::ValidateSlot(*SlotInfo);
}

void LobbyLoungeNormalItem::Active() {
  // New data given to a tile that is already on is not drawn until it has been switched off and on
  // again.
  if (GetNode().IsActiveSelf()) return;
  SetNodeActive(true);
  ShowMarks();
  if (SlotInfo) {
    _icon->UpdateIcon(SlotInfo->ID);
    m_entrance.Show(*SlotInfo);
  } else {
    _icon->SetNodeActive(false);
    m_entrance.Disable();
  }
}

void LobbyLoungeNormalItem::Deactive() {
  if (!GetNode().IsActiveSelf()) return;
  SetNodeActive(false);
  m_entrance.Hide();
}

void LobbyLoungeNormalItem::ShowMarks() {
  // The result is false if the template has no such tag, so a new game on a tile without that tag
  // can still show its jackpots.
  const bool showsNew = ShowMark(_newTag, SlotInfo && SlotInfo->IsNew());
  const bool showsHot = ShowMark(_hotTag, SlotInfo && SlotInfo->IsHot());
  const bool showsFeatured = ShowMark(_featuredTag, SlotInfo && SlotInfo->IsFeatured());
  ShowMark(_nruRewrad, SlotInfo && CollectionExtension::Contains(
                                       Lumora::Instance().Model->NruSlotRewardIDs, SlotInfo->ID));
  ShowMark(_idContainer, false);

  if (!_jackpotObject) return;
  // A tag takes the jackpots' place.
  if (!SlotInfo || SlotInfo->Jackpots.empty() || showsNew || showsHot || showsFeatured) {
    _jackpotObject->Hide();
  } else {
    _jackpotObject->Show(SlotInfo->Jackpots);
  }
}

void LobbyLoungeNormalItem::OnSlotClick() {
  // The indices count from 0 and are logged from 1. The banner holds order 0 of the first page, so
  // the game after it has order 1 and is logged as 2.
  MyFB::LogAppEvent("Click_Slot", 0, JsonObject{{"page", PageIndex + 1}, {"order", PageOrder + 1}});
  m_entrance.Tap({this, [this] { Lumora::Instance().LoadSlot(SlotInfo); }});
}

}  // namespace lumora
