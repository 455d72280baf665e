/*
 * Offers the vault's coins for sale at the price that came with them. OpenAction fills the popup
 * from the shared vault model, or closes it when there is no unlocked vault. The buy button starts
 * BuyOut, which holds input off while the store works. After a successful purchase the model is
 * told, the reward is shown and the popup closes.
 */
#include "features/bonus/vault/vault_popup.h"

#include "account/common/reward_text.h"
#include "account/common/store_purchase.h"
#include "app/core/constants.h"
#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "app/core/requests/lm_http.h"
#include "app/framework/counters/number_count.h"
#include "framework/sound/sound_manager.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

VaultModel& Vault() { return Lumora::Instance().Model->Vault; }

// Empties it first, so that the same coins are not offered again should the query fail.
RequestPtr RefreshEmptiedVault(const InboxReward&) {
  Vault().VaultInfo->coin = 0;
  return LMHTTP::Instance().QueryVault();
}

}  // namespace

LUMORA_COMPONENT(VaultPopup);

void VaultPopup::Bind(Binder& b) {
  FeaturePopup::Bind(b);
  b.Field("_coinText", _coinText);
  b.Field("_amountText", _amountText);
  b.Field("_buyButton", _buyButton);
  b.Field("_full", _full);
  b.Field("_notFull", _notFull);
  b.Field("_ratio_default_closeButtonPos", _ratio_default_closeButtonPos);
  b.Field("_ratio_5_4_closeButtonPos", _ratio_5_4_closeButtonPos);
}

void VaultPopup::OnCreate() {
  FeaturePopup::OnCreate();
  _buyButton->onClick.Subscribe(this, [this] { StartRoutine(BuyOut()); });
  ResolutionDetecter::Instance().AddListener({this, &VaultPopup::PlaceCloseButton}, true);
}

void VaultPopup::OnDeactivate() {
  FeaturePopup::OnDeactivate();
  _full->SetActive(true);
  _notFull->SetActive(true);
}

void VaultPopup::PlaceCloseButton(ScreenResolution shape, float /*ratio*/) {
  // Screens of 4:3 and 5:4 share one position, and every other shape takes the default.
  const bool isNarrow =
      shape == ScreenResolution::RESOLUTION_4_3 || shape == ScreenResolution::RESOLUTION_5_4;
  _closeButton->GetNode().SetAnchoredPosition(isNarrow ? _ratio_5_4_closeButtonPos
                                                       : _ratio_default_closeButtonPos);
}

void VaultPopup::OpenAction() {
  SoundManager::Instance().PlayFX(Constants::Sound::COMMON_POPUP);
  const std::optional<VaultInfo>& vault = Vault().VaultInfo;
  // Leaves before the base class opens anything, so the lines below can count on a vault.
  if (!vault || vault->isLocked) return Close();

  FeaturePopup::OpenAction();
  _coinText->SetNumber(vault->coin, true);
  _amountText->SetText("$" + PriceText(vault->productInfo.amount));
  _full->SetActive(vault->coin == vault->maxCoin);
  _notFull->SetActive(vault->coin != vault->maxCoin);
  // An empty vault still opens, but there is nothing to buy.
  _buyButton->SetInteractable(vault->coin != 0);
}

Routine VaultPopup::BuyOut() {
  SetInteractable(false);
  // The vault is read without a check, which relies on OpenAction having closed the popup when
  // there is none.
  const StorePurchase purchase =
      co_await BuyFromStore(Vault().VaultInfo->productInfo, {.refresh = RefreshEmptiedVault});
  SetInteractable(true);
  // Input is back on by now, so after a failed purchase the popup stays open for another try.
  if (!purchase.IsSuccess()) co_return;

  Vault().PaymentCompleted();
  co_await ShowPurchase(purchase);
  if (purchase.vipUp) Lumora::Instance().Popup->OpenVIPCongrat();
  Close();
}

}  // namespace lumora
