/*
 * Reads the coins and the inbox ID from the entry, counts the coins up on opening, and leaves the
 * claim to the base's `ClaimAndClose`.
 */
#include "features/bonus/gifts/welcome_back_bonus_popup.h"

#include "app/core/constants.h"
#include "app/framework/counters/number_count.h"
#include "framework/json/json_wrapper.h"
#include "framework/sound/sound_manager.h"
#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(WelcomeBackBonusPopup);

void WelcomeBackBonusPopup::Bind(Binder& b) {
  GiftPopup::Bind(b);
  b.Field("_rewardText", _rewardText);
}

Routine WelcomeBackBonusPopup::Ready() {
  const Json data = EntryData();
  _coin = JsonWrapper::GetULong(data, "coins");
  _inboxID = JsonWrapper::GetInt(data, "inboxID");
  // An entry of 0 coins leaves the popup unready, so an empty reward is not presented.
  _isReady = _coin > 0;
  co_return;
}

void WelcomeBackBonusPopup::OpenAction() {
  SoundManager::Instance().PlayFX(Constants::Sound::COMMON_POPUP);
  GiftPopup::OpenAction();
  _rewardText->SetNumber(_coin, true);
}

}  // namespace lumora
