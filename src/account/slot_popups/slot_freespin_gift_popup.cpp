/*
 * Takes the inbox entry and the slot of a gift either from arguments, which mean it is already
 * claimed, or from the popup's own data, which still has to be claimed. The close button closes at
 * once in the first case and runs the claim before closing in the second. Both ways end in
 * OnCloseAnimCompleteListener, which loads the slot as a free game.
 */
#include "account/slot_popups/slot_freespin_gift_popup.h"

#include "account/common/inbox_claim.h"
#include "app/core/constants.h"
#include "app/core/lumora.h"
#include "app/core/model/slot_info.h"
#include "app/core/popups/lm_popup_manager.h"
#include "framework/json/json_wrapper.h"
#include "framework/sound/sound_manager.h"
#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(SlotFreespinGiftPopup);

void SlotFreespinGiftPopup::SetArguments(const SlotFreespinGiftArguments& arguments) {
  _inboxID = arguments.inboxID;
  _slotID = arguments.reward.slotID;
  m_isClaimed = true;
}

Routine SlotFreespinGiftPopup::Ready() {
  // The flag doubles as the sign that SetArguments has run, so its ids are not overwritten here.
  // Without Info the ids are read from an empty Json.
  if (!m_isClaimed) {
    const Json entry = Info ? Info->data : Json();
    _inboxID = JsonWrapper::GetInt(entry, "inboxID");
    _slotID = JsonWrapper::GetInt(entry["reward"], "slotID");
  }
  return CustomPopup::Ready();
}

void SlotFreespinGiftPopup::OnButtonClose() {
  if (m_isClaimed) {
    CustomPopup::OnButtonClose();
    SoundManager::Instance().PlayFX(Constants::Sound::COMMON_CLOSE);
  } else if (!_claimCoroutine.IsRunning()) {
    _claimCoroutine = StartRoutine(ClaimInbox());
  }
}

// Also after a failure the player is taken to the game: the server may have booked the claim
// whose answer was lost, and the game's entry names the gift again.
Routine SlotFreespinGiftPopup::ClaimInbox() {
  co_await ClaimInboxEntry(_inboxID, {.alert = kErrorAlert});
  CustomPopup::OnButtonClose();
}

void SlotFreespinGiftPopup::OnCloseAnimCompleteListener() {
  // Cleared so that a later showing without arguments reads its own entry and claims it.
  m_isClaimed = false;
  PlaySlotNow();
  CustomPopup::OnCloseAnimCompleteListener();
}

void SlotFreespinGiftPopup::PlaySlotNow() {
  SoundManager::Instance().PlayFX(Constants::Sound::COMMON_COLLECT);
  const Ref<SlotInfo> game = SlotInfo::GetSlotInfo(_slotID);
  // With no such slot the popup queue keeps running and nothing is loaded.
  if (!game) return;

  // The mark and the inbox id are set before LoadSlot, which receives the same SlotInfo.
  game->IsFreegame = true;
  game->InboxID = _inboxID;
  Lumora::Instance().Popup->StopQueue();
  Lumora::Instance().LoadSlot(game);
}

}  // namespace lumora
