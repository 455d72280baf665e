/*
 * Presents one round as three counters that run up from zero: the wheel's coins, the VIP multiple
 * and the total. The base panel's `Offer` takes the callback and decides whether the result is
 * shown at all. The win sound starts with the counting, and the total's completion event ends it.
 */
#include "features/bonus/daily_spin/daily_spin_result_ui.h"

#include <algorithm>

#include "app/framework/counters/number_count.h"
#include "app/net/user/user.h"
#include "lobby/icons/icon_vip_card.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"

namespace lumora {
namespace {

void CountFromZero(NumberCount& count, uint64_t target) {
  count.SetZero();
  count.SetNumber(target, true);
}

}  // namespace

LUMORA_COMPONENT(DailySpinResultUI);

void DailySpinResultUI::Bind(Binder& b) {
  DailySpinCollectPanel::Bind(b);
  b.Field("_infoToggle", _infoToggle);
  b.Field("_txtWin", _txtWin);
  b.Field("_txtPer", _txtPer);
  b.Field("_txtTotal", _txtTotal);
  b.Field("_buttonCollect", m_collectButton);
  b.Field("_iconVIP", _iconVIP);
}

void DailySpinResultUI::OnCreate() {
  DailySpinCollectPanel::OnCreate();
  _txtTotal->EventComplete.Subscribe(this, &DailySpinResultUI::OnTotalComplete);
}

void DailySpinResultUI::Init(DailySpinPopup& parent) {
  DailySpinCollectPanel::Init(parent);
  _infoToggle->SetOn(false);
}

void DailySpinResultUI::DisplayResult(const DailySpinRound& round, Callback<> onDone) {
  if (Offer(std::move(onDone))) SetCoins(round);
}

void DailySpinResultUI::SetCoins(const DailySpinRound& round) {
  _iconVIP->UpdateIcon(User::Me().VIPInfo.Get().grade);
  CountFromZero(*_txtWin, round.dailySpin);
  // The count takes an unsigned target, so a multiple of -1 would turn into a huge number;
  // anything negative counts to 0.
  CountFromZero(*_txtPer, std::max(round.vipMultiple, 0));
  // The total adds the bonus coins and does not use the multiple: 1000 with a bonus of 200 gives
  // 1200.
  CountFromZero(*_txtTotal, round.TotalWin());
  StartWinSound();
}

void DailySpinResultUI::Close() {
  if (!_isOpen) return;
  DailySpinCollectPanel::Close();
  for (const Ref<NumberCount>& count : {_txtWin, _txtPer, _txtTotal}) count->Skip();
  _infoToggle->SetOn(false);
}

}  // namespace lumora
