/*
 * Builds a group's tile from a skin and passes its state on to the places and the jackpot display
 * inside. SetInfo keeps a fixed order: the skin comes first, as size, places and jackpot are all
 * taken from it, and the places come before the jackpot, as IsLinkSlot counts them. Taps on a
 * place come back through OnLoadSlot, which loads the game or asks for a bet first.
 */
#include "lobby/high/lobby_lounge_high_item.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/core/constants.h"
#include "app/core/lumora.h"
#include "app/core/popups/lm_popup_manager.h"
#include "app/framework/bundles/ab_manager.h"
#include "lobby/high/lobby_lounge_high_item_jackpot.h"
#include "lobby/high/lobby_lounge_high_item_slot.h"

namespace lumora {

// `GetX` is then the distance of the tile's left edge from the strip's.
void LobbyLoungeHighItem::OnCreate() {
  constexpr Vec2 kLeft{0, 0.5f};
  GetNode().SetAnchors(kLeft, kLeft);
  GetNode().SetPivot(kLeft);
}

void LobbyLoungeHighItem::SetInfo(ItemGroupInfo info) {
  _info = std::move(info);
  CreateSkin();
  GetNode().SetSize(_skin->Size());
  FillPlaces();
  FillJackpot();
}

bool LobbyLoungeHighItem::AreSlotsUsable() const {
  // The count is tested because all_of is true for an empty list, which would pass a group without
  // games as usable.
  return _info.SlotCount() > 0 &&
         std::ranges::all_of(_info.SlotInfoList, [](const Ref<SlotInfo>& slot) {
           Lumora::ValidateSlot(*slot);
           return slot->CanUse;
         });
}

// A group that this application cannot play, or has no skin for, is shown as a mystery.
void LobbyLoungeHighItem::CreateSkin() {
  const auto copy = [this](std::string_view kind, int number) {
    return ABManager::Instance().GetSceneObject(Constants::AssetBundle::LOUNGE_SKIN_HIGH,
                                                fmt::format("{}_{}", kind, number), GetNode());
  };
  // For group 7 with three games the names tried are HighGroup_7, HighMystery_3 and HighMystery_1.
  // _isAvailable is settled after the first, so a mystery skin leaves it false.
  if (AreSlotsUsable()) _skin = copy("HighGroup", _info.GroupID);
  _isAvailable = static_cast<bool>(_skin);
  if (!_skin) _skin = copy("HighMystery", _info.SlotCount());
  if (!_skin) _skin = copy("HighMystery", 1);
}

void LobbyLoungeHighItem::FillPlaces() {
  _slots = _skin->GetAllInChildren<LobbyLoungeHighItemSlot>();
  // Games are matched to places by node name, not by position in the hierarchy. Renaming a node in
  // a skin can therefore move a game.
  std::ranges::sort(_slots, {}, [](const auto& place) { return place->GetNode().Name(); });
  // Spare places keep an empty SlotInfo, and games beyond the last place are not shown.
  for (int i = 0; i < std::min<int>(_slots.size(), _info.SlotCount()); ++i) {
    _slots[i]->SlotInfo = _info.GetInfo(i);
    // Under a mystery skin this also shuts games that passed the check themselves, so one unusable
    // game closes its whole group.
    _slots[i]->SlotInfo->CanUse = _isAvailable;
    _slots[i]->OnLoadSlot.Subscribe(this, &LobbyLoungeHighItem::OnLoadSlot);
  }
}

void LobbyLoungeHighItem::FillJackpot() {
  _jackpot = _skin->GetInChildren<LobbyLoungeHighItemJackpot>(Inactive::Include);
  if (!_jackpot) return;
  if (IsLinkSlot()) {
    _jackpot->SetLinkJackpot(_info.LinkJackpot);
  } else if (const Ref<SlotInfo> slot = _info.GetInfo(0)) {
    _jackpot->SetSingleJackpot(slot->Jackpots);
  }
}

void LobbyLoungeHighItem::Active() {
  if (std::exchange(_isActive, true) == true) return;
  _skin->SetActive(true);
  if (_jackpot) _jackpot->Active();
  for (const auto& place : _slots) place->Active();
}

void LobbyLoungeHighItem::Deactive() {
  // _isActive starts out empty, which equals neither true nor false, so the first call gets
  // through whichever it is. Later repeats stop here, which matters as the lounge calls these
  // every frame.
  if (std::exchange(_isActive, false) == false) return;
  if (_jackpot) _jackpot->Deactive();
  for (const auto& place : _slots) place->Deactive();
  _skin->SetActive(false);
}

void LobbyLoungeHighItem::PauseAnim() {
  if (_jackpot) _jackpot->PauseJackpot();
}

void LobbyLoungeHighItem::ResumeAnim() {
  if (_jackpot) _jackpot->ResumeJackpot();
}

bool LobbyLoungeHighItem::HasSlot(int slotID) const {
  return std::ranges::any_of(_info.SlotInfoList,
                             [slotID](const Ref<SlotInfo>& slot) { return slot->ID == slotID; });
}

void LobbyLoungeHighItem::OnLoadSlot(LobbyLoungeHighItemSlot& place) {
  const Ref<SlotInfo> slot = place.SlotInfo;
  if (!IsLinkSlot()) {
    Lumora::Instance().LoadSlot(slot);
    return;
  }
  // Holds its own reference to the game, and loads it only if a popup is passed in and
  // StartingBetIndex is set by then.
  const auto enterIfChosen = [slot](const Ref<CustomPopup>& popup) {
    if (popup && slot->StartingBetIndex) Lumora::Instance().LoadSlot(slot);
  };
  Lumora::Instance().Popup->OpenHighBet(slot, {this, enterIfChosen});
}

}  // namespace lumora
