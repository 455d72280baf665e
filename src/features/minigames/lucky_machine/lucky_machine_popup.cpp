/*
 * Opens the machines with fresh data from the server, shows what a draw has won and collects it.
 * Ready prepares the view once and queries on each opening; OpenResult, called through the main
 * view, keeps the prize until Collect claims its inbox entry. CloseResult brings both the result
 * panel and the centre machine back to idle, and runs after collecting as well as on closing.
 */
#include "features/minigames/lucky_machine/lucky_machine_popup.h"

#include <algorithm>

#include "account/common/inbox_claim.h"
#include "app/core/constants.h"
#include "app/core/requests/lm_http.h"
#include "app/framework/counters/number_count.h"
#include "app/framework/widgets/swipe_detector.h"
#include "app/net/user/user.h"
#include "features/minigames/lucky_machine/lucky_machine_main_view.h"
#include "framework/json/json_wrapper.h"
#include "platform/scene/node.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"

namespace lumora {

LUMORA_COMPONENT(LuckyMachinePopup);

void LuckyMachinePopup::Bind(Binder& b) {
  FeaturePopup::Bind(b);
  b.Field("_mainView", _mainView);
  b.Field("_swipeDetector", _swipeDetector);
  b.Field("_result", _result);
  b.Field("_collectButton", _collectButton);
  b.Field("_gemText", _gemText);
  b.Field("_resultCoinText", _resultCoinText);
}

void LuckyMachinePopup::OnCreate() {
  FeaturePopup::OnCreate();
  _collectButton->onClick.Subscribe(this, &LuckyMachinePopup::Collect);
  _resultCoinText->EventComplete.Subscribe(this, &LuckyMachinePopup::OnCompleteTweenCoin);
}

Routine LuckyMachinePopup::Ready() {
  if (!_mainView->IsInitialized()) {
    _mainView->Init(*this, _swipeDetector);
    // Runs before any data has arrived; machines without data leave their buttons untouched.
    CloseResult();
    co_await NextFrame();
  }
  co_await NextFrame();
  // Ready runs at each opening, so the old subscription goes first to keep the counter from being
  // notified twice per change.
  User::Me().Gem.Unsubscribe(this);
  User::Me().Gem.Subscribe(this, &LuckyMachinePopup::UpdateGem);
  // The alert is waited for, or the hub would come back on top of it.
  const RequestPtr query = LMHTTP::Instance().QueryLuckyMachine();
  if (!co_await Query(query)) {
    co_await kWarningAlert.Open(query);
    co_return;
  }
  SetData(_queryData);
}

void LuckyMachinePopup::SetData(const Json& answer) {
  // Must precede the view's SetData, which places the machines around this index.
  _mainView->centerMachineIndex = JsonWrapper::GetInt(answer, "machineIndex");
  _mainView->SetData(JsonWrapper::GetArray(answer, "info"));
}

void LuckyMachinePopup::OpenAction() {
  _mainView->PlayClickArrowButtonSound();
  FeaturePopup::OpenAction();
  UpdateGem(User::Me().Gem.Get());
  _mainView->UpdateStepButtonTexts();
  _mainView->EnableArrowButtons();
  SendOpenEvent(Constants::HiEvents::LUCKYMACHINE_START);
}

void LuckyMachinePopup::CloseAction() {
  CloseResult();
  _mainView->PlayBackButtonSound();
  FeaturePopup::CloseAction();
}

void LuckyMachinePopup::UpdateGem(int gems) {
  // Clamped before the cast: -1 would turn into 18446744073709551615 as an unsigned number.
  if (_gemText) _gemText->SetNumber(static_cast<uint64_t>(std::max(gems, 0)), true);
}

// ---- The result

void LuckyMachinePopup::OpenResult(const LuckyMachineItem::InboxInfo& info) {
  _info = info;
  _result->SetActive(true);
  // Plays while the coins count up, until OnCompleteTweenCoin stops it.
  _mainView->PlayWinCoinCountSound();
  _resultCoinText->SetNumber(info.coins, true);
}

void LuckyMachinePopup::OnCompleteTweenCoin(NumberCount& /*counter*/) {
  _mainView->StopWinCoinCountSound();
}

void LuckyMachinePopup::Collect() { StartRoutine(CollectCoroutine()); }

Routine LuckyMachinePopup::CollectCoroutine() {
  // Stays off until CloseResult, so a second tap cannot claim the same entry while the first
  // request is under way.
  _collectButton->SetInteractable(false);
  _mainView->PlayCommonCollect();
  // A claim answer without a prize names no entry, and there is nothing to claim.
  if (_info.inboxID > 0) {
    const InboxClaim claim = co_await CollectInboxEntry(_info.inboxID, _collectButton->GetNode(),
                                                        {.alert = kWarningAlert});
    // A failed claim closes the whole popup; the result is still cleared below.
    if (!claim.IsSuccess()) Close();
  }
  CloseResult();
  co_await NextFrame();
}

void LuckyMachinePopup::CloseResult() {
  _resultCoinText->SetZero();
  _result->SetActive(false);
  _collectButton->SetInteractable(true);
  if (!_mainView) return;
  // Only the centre machine can have run the draw, so only its ball and glass need putting back.
  if (const Ref<LuckyMachineItem> machine = _mainView->CurrentItem()) {
    machine->CloseDropBall();
    machine->CloseGlass();
  }
  _mainView->UpdateStepButtonTexts();
}

}  // namespace lumora
