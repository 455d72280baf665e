/*
 * Counts the total up once the panel has opened, and ignores the call if it is open already.
 */
#include "features/bonus/daily_spin/daily_spin_complete_popup.h"

#include "app/framework/counters/number_count.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"

namespace lumora {

LUMORA_COMPONENT(DailySpinCompletePopup);

void DailySpinCompletePopup::Bind(Binder& b) {
  DailySpinCollectPanel::Bind(b);
  b.Field("_collectButton", m_collectButton);
  b.Field("_coin", _coin);
}

void DailySpinCompletePopup::DisplayResult(Coins coin, Callback<> onDone) {
  if (!Offer(std::move(onDone))) return;
  // Without the reset, a second pack would count on from the last total.
  _coin->SetZero();
  _coin->SetNumber(coin, true);
}

}  // namespace lumora
