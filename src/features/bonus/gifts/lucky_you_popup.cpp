/*
 * Shows an amount of coins in the slot scene, counts it up from zero, and on collecting sends it
 * flying from the button.
 */
#include "features/bonus/gifts/lucky_you_popup.h"

#include "app/core/constants.h"
#include "app/core/effects/collect_effector.h"
#include "app/core/lumora.h"
#include "app/framework/counters/number_count.h"
#include "app/framework/scenes/scene_loader.h"
#include "framework/json/json_wrapper.h"
#include "framework/sound/sound_manager.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"

namespace lumora {

LUMORA_COMPONENT(LuckyYouPopup);

void LuckyYouPopup::Bind(Binder& b) {
  GiftPopup::Bind(b);
  b.Field("_coinText", _coinText);
}

Routine LuckyYouPopup::Ready() {
  if (!Info) {
    // Without an entry there is no data to read below, so an alert is opened instead and
    // `_isReady` is not set.
    Lumora::Instance().Popup->OpenSystemAlert("LukcyInfo was null", kWarningAlert.submit,
                                              kWarningAlert.title);
    co_return;
  }
  _coin = JsonWrapper::GetULong(Info->data, "coin");
  // The scene alone decides; an amount of 0 does not hold the popup back.
  _isReady = SceneLoader::CurrentSceneName() == Constants::Scene::SLOT;
}

void LuckyYouPopup::OpenAction() {
  GiftPopup::OpenAction();
  _coinText->SetZero();
  _coinText->SetNumber(_coin, true);
}

Routine LuckyYouPopup::CollectCoroutine() {
  SoundManager::Instance().PlayFX(Constants::Sound::COMMON_COLLECT);
  // Awaited, so that the popup closes only after the effect has finished.
  co_await Lumora::Instance().Effector->AddCoin(_coin, _collectButton->GetNode().WorldPosition());
  Close();
}

}  // namespace lumora
