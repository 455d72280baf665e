/*
 * Queries the VIP data, then shows the player's grade and its multipliers as short texts. Ready
 * does not look at the result of the query, so OpenAction shows the VIPInfo that User::Me() holds
 * at that moment, whether or not the query succeeded.
 */
#include "account/vip/vip_popup_congrat.h"

#include <fmt/format.h>

#include <cmath>

#include "app/core/lumora.h"
#include "app/core/requests/lm_http.h"
#include "app/net/user/user.h"
#include "lobby/icons/icon_vip_card.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace lumora {

LUMORA_COMPONENT(VIPPopupCongrat);

void VIPPopupCongrat::Bind(Binder& b) {
  FeaturePopup::Bind(b);
  b.Field("_nextIcon", _nextIcon);
  b.Field("_detailButton", _detailButton);
  b.Field("_shopMulti", _shopMulti);
  b.Field("_dailyBonus", _dailyBonus);
  b.Field("_dailySpin", _dailySpin);
  b.Field("_shopBonus", _shopBonus);
}

void VIPPopupCongrat::OnCreate() {
  FeaturePopup::OnCreate();
  _detailButton->onClick.Subscribe(this, &VIPPopupCongrat::OpenDetail);
}

Routine VIPPopupCongrat::Ready() {
  co_await Query(LMHTTP::Instance().QueryVIP(), {.spinner = kNoSpinner});
}

void VIPPopupCongrat::OpenAction() {
  FeaturePopup::OpenAction();
  const VIPInfo vip = User::Me().VIPInfo.Get();
  _nextIcon->UpdateIcon(vip.grade);
  _shopMulti->SetText(MultiplierText(vip.shopMultiplier));
  _shopMulti->SetNodeActive(false);
  _dailyBonus->SetText(MultiplierText(vip.dailyBonus));
  _dailySpin->SetText(MultiplierText(vip.dailySpin));
  _shopBonus->SetText(MultiplierText(vip.shopBonus));
}

std::string VIPPopupCongrat::MultiplierText(float multiplier) {
  // Rounding before the formatting sends halves away from zero: 1.25 becomes 12.5, then 13, and
  // prints as 1.3, where the format alone would give 1.2.
  std::string digits = fmt::format("{:.1f}", std::round(multiplier * 10) / 10);
  // Removes one leading zero only, so 0.5 becomes ".5", and 10.0 stays whole because it starts
  // with 1. A multiplier of 0 gives "x.0".
  if (digits.starts_with('0')) digits.erase(0, 1);
  return "x" + digits;
}

void VIPPopupCongrat::OpenDetail() {
  Lumora::Instance().Popup->OpenVIP();
  Close();
}

}  // namespace lumora
