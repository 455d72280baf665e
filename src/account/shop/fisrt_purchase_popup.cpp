#include "account/shop/fisrt_purchase_popup.h"

#include "account/common/countdown_label.h"
#include "account/common/inbox_claim.h"
#include "account/shop/shop_state.h"
#include "app/core/constants.h"
#include "app/core/lumora.h"
#include "app/core/requests/lm_http.h"
#include "framework/json/json_wrapper.h"
#include "framework/sound/sound_manager.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"

namespace lumora {

using namespace JsonWrapper;

LUMORA_COMPONENT(FisrtPurchasePopup);
LUMORA_COMPONENT(ShopFirstPurchaseView);

void FisrtPurchasePopup::Bind(Binder& b) {
  FeaturePopup::Bind(b);
  b.Field("_remainTime", _remainTime);
  b.Field("_buyButton", _buyButton);
}

void FisrtPurchasePopup::OnCreate() {
  FeaturePopup::OnCreate();
  _buyButton->onClick.Subscribe(this, &FisrtPurchasePopup::onClickBuyProduct);
}

Routine FisrtPurchasePopup::Ready() {
  if (!co_await Query(LMHTTP::Instance().Send(LMHTTP::FIRST_PURCHASE))) co_return;
  const int seconds = GetInt(_queryData, "remainSeconds");
  _isReady = GetBoolean(_queryData, "offered") && seconds > 0;
  if (!_isReady) co_return;

  shop::Model().OfferRemainSeconds = seconds;
  UpdateProduct(ShopCategory::FirstPurchase, _queryData);
  co_await NextFrame();
}

void FisrtPurchasePopup::UpdateProduct(ShopCategory category, const Json& json) {
  _productInfo = {.productid = GetString(json, "productID"),
                  .category = CategoryText(category),
                  .coin = GetULong(json, "coins"),
                  .originCoin = GetULong(json, "wasCoins"),
                  .amount = GetDouble(json, "amount"),
                  .originAmount = GetDouble(json, "wasAmount"),
                  .gem = GetInt(json, "gems"),
                  .vipPoint = GetInt(json, "vipPoint"),
                  .multiplier = GetDouble(json, "multiplier"),
                  .tag = GetString(json, "tag"),
                  .perCoin = GetULong(json, "per"),
                  .wasCoin = GetULong(json, "wasCoins")};
}

void FisrtPurchasePopup::OpenAction() {
  SoundManager::Instance().PlayFX(Constants::Sound::COMMON_POPUP);
  FeaturePopup::OpenAction();
  LMHTTP& http = LMHTTP::Instance();
  http.AddListener(LMHTTP::OFFER, {this, &FisrtPurchasePopup::OnOfferListener});

  const int seconds = shop::Model().OfferRemainSeconds;
  _remainTime->SetNodeActive(seconds > 0);
  if (seconds > 0) {
    _remainTime->Start(RemainTimeType::FirstOffer, seconds, {this, &FeaturePopup::CloseWhenIdle});
  }
  http.SendHiEvent(Constants::HiEvents::FIRSTOFFER_OPEN);
}

void FisrtPurchasePopup::CloseAction() {
  _purchaseSuccessCoroutine.Stop();
  LMHTTP::Instance().QueryOffer();
  _remainTime->Stop();
  FeaturePopup::CloseAction();
}

void FisrtPurchasePopup::OnOfferListener() {
  if (!shop::Model().HasOffer()) CloseWhenIdle();
}

Routine FisrtPurchasePopup::BuyProduct(ProductInfo info) {
  SetInteractable(false);
  SetBusy(true);
  const StorePurchase purchase = co_await BuyFromStore(info);
  if (purchase.IsSuccess()) {
    _purchaseSuccessCoroutine = StartRoutine(PurchaseSuccessPopups(purchase));
  } else {
    SetInteractable(true);
    SetBusy(false);
  }
}

Routine FisrtPurchasePopup::PurchaseSuccessPopups(StorePurchase purchase) {
  LMPopupManager& popups = *Lumora::Instance().Popup;
  popups.RemovePopupInQueue("coinshop");
  co_await ShowPurchase(purchase);
  co_await Seconds(shop::kCongratulationDelay);
  if (purchase.vipUp) popups.OpenVIPCongrat();
  SetInteractable(true);
  Close();
}

void FisrtPurchasePopup::AddReward(const RequestPtr& claim) {
  FlyReward(InboxReward::GetReward(claim), _buyButton->GetNode());
}

}  // namespace lumora
