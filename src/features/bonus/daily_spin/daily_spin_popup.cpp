/*
 * Runs the daily spin from the offer to the collected prize, led by the wheel's animation. Ready
 * fetches the offer, OpenAction prepares the wheel and panels, and then the wheel's states take
 * over: "watingcash" opens the shop, "idle" allows a spin and "result" shows the prize. StartSpin
 * serves the button, spins handed over from the inbox and purchases alike. The claim brings all
 * rounds at once in `_rounds`; paid spins play them one by one through the score board before the
 * total is offered. Both kinds of spin end in AllSpinComplete.
 */
#include "features/bonus/daily_spin/daily_spin_popup.h"

#include <algorithm>

#include "account/common/store_purchase.h"
#include "app/core/constants.h"
#include "app/core/countdown/remain_time_checker.h"
#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "app/core/requests/lm_http.h"
#include "app/framework/animation/animation_event_helper.h"
#include "features/bonus/daily_spin/daily_spin_complete_popup.h"
#include "features/bonus/daily_spin/daily_spin_result_ui.h"
#include "features/bonus/daily_spin/daily_spin_score_board.h"
#include "features/bonus/daily_spin/daily_spin_shop.h"
#include "features/bonus/daily_spin/daily_spin_wheel.h"
#include "framework/json/json_wrapper.h"
#include "framework/sound/sound_manager.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace lumora {
namespace {

using namespace JsonWrapper;

constexpr float kDimAlpha = 0.78f;
constexpr float kDimSeconds = 0.3f;
constexpr float kNoticeSeconds = 1.5f;
constexpr float kWheelCloseSeconds = 1;

LMPopupManager& Popups() { return *Lumora::Instance().Popup; }
RemainTimeChecker& Countdowns() { return *Lumora::Instance().Model->TimeChecker; }

LMPopupManager::Opening Warn(const char* message) {
  return Popups().OpenSystemAlert(message, kWarningAlert.submit, kWarningAlert.title);
}

std::string FindFaultInPack(const InboxReward& reward) {
  return reward.count < 1 ? "spin reward count must be more than 0" : "";
}

}  // namespace

LUMORA_COMPONENT(DailySpinPopup);

void DailySpinPopup::Bind(Binder& b) {
  FeaturePopup::Bind(b);
  b.Field("_dailySpinBgm", _dailySpinBgm);
  b.Field("_wheelTemplate", _wheelTemplate);
  b.Field("_spinButton", _spinButton);
  b.Field("_skipButton", _skipButton);
  b.Field("_resultUI", _resultUI);
  b.Field("_shop", _shop);
  b.Field("_scoreBoard", _scoreBoard);
  b.Field("_completePopup", _completePopup);
  b.Field("_dimmedPannel", _dimmedPannel);
}

void DailySpinPopup::OnCreate() {
  FeaturePopup::OnCreate();
  _spinButton->SetNodeActive(false);
  _spinButton->onClick.Subscribe(this, &DailySpinPopup::StartSpin);
  HideSkipButton();
  _skipButton->onClick.Subscribe(this, &DailySpinPopup::SkipButton);
}

Routine DailySpinPopup::Ready() {
  // Of the last opening, if it is still closing.
  m_delayedClose.Stop();
  m_claim.Stop();
  _closeButton->SetNodeActive(true);
  HideSkipButton();
  // Made once and kept for later openings, so its events are not subscribed twice.
  if (!_wheel) MakeWheel();
  if (co_await Query(LMHTTP::Instance().QueryDailySpin(), {.alert = kWarningAlert})) {
    ReadOffer(_queryData);
  }
}

void DailySpinPopup::MakeWheel() {
  _wheel = Instantiate(*_wheelTemplate, GetNode());
  _wheel->SetNodeActive(false);
  _wheel->UpdateWheel(0);
  // Skipping ends as soon as the wheel begins to stop; the subscription to its completion below
  // hides the button again at the very end.
  _wheel->OnWheelStopStart.Subscribe(this, &DailySpinPopup::HideSkipButton);
  _wheel->OnWheelComplete.Subscribe(this, &DailySpinPopup::HideSkipButton);

  AnimationEventHelper& events = *_wheel->GetNode().Get<AnimationEventHelper>();
  events.OnAnimationStart.Subscribe(this, &DailySpinPopup::OnWheelAnimStart);
  events.OnAnimationEnd.Subscribe(this, &DailySpinPopup::OnWheelAnimEnd);
  events.OnDeactive.Subscribe(this, &DailySpinPopup::OnWheelDeactive);
}

void DailySpinPopup::ReadOffer(const Json& data) {
  _claimable = GetBoolean(data, "claimable");
  // Read only for an offer that cannot be claimed, the one case in which OpenAction starts the
  // countdown.
  if (!_claimable) _remainSeconds = GetInt(data, "remainSeconds");
  // Ready runs for every opening, and without this the packs would pile up in the shop.
  _products.clear();
  for (const Json& pack : GetArray(data, "info").Items()) {
    _products.push_back({.productid = GetString(pack, "productID"),
                         .category = CategoryText(ShopCategory::DailySpin),
                         .amount = GetDouble(pack, "amount"),
                         .count = GetInt(pack, "count")});
  }
}

// Empty without an inbox reward, and also for one of another subcategory, which then starts no
// spin.
std::optional<DailySpinPopup::SpinType> DailySpinPopup::InboxSpinType() const {
  if (_inboxReward && _inboxReward->SubCategory == InboxModel::SCAT_PAY) return SpinType::Pay;
  if (_inboxReward && _inboxReward->SubCategory == InboxModel::SCAT_FREE) return SpinType::Free;
  return {};
}

void DailySpinPopup::OpenAction() {
  FeaturePopup::OpenAction();
  DimmedOff(0);
  SendOpenEvent(Constants::HiEvents::DAILYSPIN_START);
  SoundManager::Instance().ChangeBGM(_dailySpinBgm.audioClip);
  _spinType = SpinType::Normal;
  // Lets ReadySpin act again, as it works once per opening.
  _readyToSpin = false;

  const bool hasInboxSpin = InboxSpinType().has_value();
  // While it shows, the wheel sits under the popup manager's node; OnWheelDeactive brings it back
  // under this popup.
  _wheel->GetNode().SetParent(Popups().GetNode());
  _wheel->Init(_claimable || hasInboxSpin);
  _shop->Init({this, &DailySpinPopup::OnBuyClick});
  _resultUI->Init(*this);
  _completePopup->Init(*this);
  _scoreBoard->Init();

  if (_claimable) return;
  Countdowns().Set(RemainTimeType::DailySpin, _remainSeconds);
  Countdowns().AddListener(RemainTimeType::DailySpin, {this, &DailySpinPopup::UpdateRemainTime});
}

// It closes in the middle of a spin too, and the prize waits in the inbox. Only a purchase holds it
// until its spins' claim is sent, since the client asks for paid spins only after a purchase.
void DailySpinPopup::UpdateRemainTime(const Remaintime& countdown) {
  if (countdown.IsComplete) CloseWhenIdle();
}

void DailySpinPopup::CloseAction() {
  // The popup can close while BuyAndSpin still holds it busy, for example after the alert of a
  // store error.
  SetBusy(false);
  _spinButton->SetNodeActive(false);
  _closeButton->SetNodeActive(false);
  // One whose query failed has not changed the music.
  if (_isReady) SoundManager::Instance().RestoredBGM();
  DimmedOff(kDimSeconds);
  Countdowns().RemoveListener(RemainTimeType::DailySpin, this);

  if (_wheel) _wheel->Close();
  _shop->Close();
  _resultUI->Close();
  _completePopup->Close();
  _scoreBoard->Close();
}

// The base class hears of the close a second late, which gives the wheel time for its own closing.
// The routine is kept so that Ready can stop it if the popup opens again within that second.
void DailySpinPopup::OnCloseAnimCompleteListener() { m_delayedClose = StartRoutine(DelayClose()); }

Routine DailySpinPopup::DelayClose() {
  co_await Seconds(kWheelCloseSeconds);
  FeaturePopup::OnCloseAnimCompleteListener();
}

void DailySpinPopup::OnWheelAnimStart(const std::string& state) {
  // The wheel goes on animating after the popup has closed, and its states must not bring the shop
  // or the buttons back then.
  if (!IsOpen()) return;
  if (state == "watingcash") ReadyShop();
  if (state == "idle") ReadySpin();
}

void DailySpinPopup::OnWheelAnimEnd(const std::string& state) {
  if (IsOpen() && state == "result") ShowSpinResult();
}

void DailySpinPopup::OnWheelDeactive() { _wheel->GetNode().SetParent(GetNode()); }

void DailySpinPopup::HideSkipButton() { _skipButton->SetNodeActive(false); }

void DailySpinPopup::ReadyShop() {
  DimmedOn(kDimSeconds);
  _shop->Open(_products);
  _closeButton->SetNodeActive(true);
}

void DailySpinPopup::ReadySpin() {
  // Only the first "idle" of an opening gets through; a later one would show the spin button
  // again.
  if (std::exchange(_readyToSpin, true)) return;
  _spinButton->SetNodeActive(true);
  _closeButton->SetNodeActive(true);

  // The type is read before the reward is dropped, and the reward is dropped so that a later
  // "idle" or opening cannot spin it again.
  const std::optional<SpinType> handedOver = InboxSpinType();
  _inboxReward.reset();
  if (!handedOver) return;
  _spinType = *handedOver;
  StartSpin();
}

void DailySpinPopup::StartSpin() {
  _shop->Close();
  DimmedOff(kDimSeconds);
  // Kept so that Ready can stop a claim that still runs from the last opening.
  m_claim = StartRoutine(StartSpinCoroutine());
}

Routine DailySpinPopup::StartSpinCoroutine() {
  _closeButton->SetNodeActive(false);
  _spinButton->SetNodeActive(false);
  _skipButton->SetNodeActive(true);
  // No round is known yet. The wheel turns while the claim is under way, and SetRoundData hands it
  // the result later.
  _wheel->StartSpin({});
  if (IsPaymentSpin()) _scoreBoard->Open();

  const RequestPtr claim = co_await LMHTTP::Instance().ClaimDailySpin(static_cast<int>(_spinType));
  if (!claim->IsSuccess()) {
    // This alert is not waited for, so the popup closes at once beneath it; a complaint about the
    // rounds is waited for first.
    kWarningAlert.Open(claim);
    Close();
  } else if (const auto complaint = ReadRounds(claim->Data)) {
    co_await complaint;
    Close();
  } else {
    _wheel->SetRoundData(NextRound());
  }
}

// Returns null when the rounds can be played, otherwise the opened message for the caller to wait
// on. "reward" only has to be present; its content is not read.
LMPopupManager::Opening DailySpinPopup::ReadRounds(const Json& data) {
  if (data.IsNull()) return Warn("spin json null");
  const Json& rounds = GetArray(data, "round");
  const Json& inbox = GetObject(data, "inbox");
  if (GetArray(data, "reward").IsNull() || rounds.IsNull() || inbox.IsNull()) {
    return Warn("Invalid Json");
  }

  _rounds.clear();
  for (const Json& round : rounds.Items()) {
    _rounds.push_back({.spinIdx = GetInt(round, "spinIdx"),
                       .dailySpin = GetULong(round, "dailySpin"),
                       .vipMultiple = GetInt(round, "vipMultiple"),
                       .vipBonus = GetULong(round, "vipBonus")});
  }
  // The collect panels read this ID from the popup when their button is clicked, so it has to be
  // set before a result is shown.
  SpinRewardInboxID = GetInt(inbox, "inboxID");
  _totalWin = GetULong(inbox, "coins");

  const auto isOnWheel = [this](const RoundData& each) { return _wheel->HasSegment(each.spinIdx); };
  // all_of is true for an empty list, hence the separate check: NextRound takes the front without
  // looking. Checking all rounds now keeps a bad one from turning up halfway through a paid pack.
  if (!_rounds.empty() && std::ranges::all_of(_rounds, isOnWheel)) return nullptr;
  return Popups().OpenSystemNoti("Invalid round data", kNoticeSeconds);
}

// Needs a non-empty `_rounds`. The round is copied out before it is popped, and the returned
// reference shows the next round after the next call.
const DailySpinPopup::RoundData& DailySpinPopup::NextRound() {
  _currentRound = _rounds.front();
  _rounds.pop_front();
  return _currentRound;
}

void DailySpinPopup::SkipButton() {
  _wheel->Skip();
  HideSkipButton();
}

void DailySpinPopup::ShowSpinResult() {
  if (IsPaymentSpin()) {
    _scoreBoard->DisplayResult(_currentRound, {this, &DailySpinPopup::PaymentSpinResultComplete});
  } else {
    _resultUI->DisplayResult(_currentRound, {this, &DailySpinPopup::AllSpinComplete});
  }
}

void DailySpinPopup::PaymentSpinResultComplete() {
  // With three rounds, the claim's answer starts the first and leaves two. The first two results
  // each start another spin, and the third finds the list empty and shows the total.
  if (_rounds.empty()) {
    _scoreBoard->Close();
    _completePopup->DisplayResult(_totalWin, {this, &DailySpinPopup::AllSpinComplete});
  } else {
    _skipButton->SetNodeActive(true);
    _wheel->StartSpin(NextRound());
  }
}

void DailySpinPopup::AllSpinComplete() {
  // Back to Normal, so that the next press of the spin button does not claim as a paid or inbox
  // spin.
  _spinType = SpinType::Normal;
  _closeButton->SetNodeActive(true);
  _wheel->Wait();
}

// A countdown's end waits for the purchase until its spins' claim is sent: a close in between would
// leave a pack that is taken from the inbox and never spun.
Routine DailySpinPopup::BuyAndSpin(ProductInfo product) {
  SetBusy(true);
  const StorePurchase purchase = co_await BuyFromStore(
      product, {.findFault = FindFaultInPack, .onErrorAlertClosed = {this, [this] { Close(); }}});
  // The popup may have closed while the store was at work; no spin starts then, and the hold is
  // released.
  if (!purchase.IsSuccess() || !IsOpen()) co_return SetBusy(false);

  _wheel->UpdateWheel(purchase.reward.count);
  // Set before StartSpin, which sends the type with the claim and opens the score board by it.
  _spinType = SpinType::Pay;
  StartSpin();
  // The claim is sent, and its answer keeps the prize of every round in the inbox.
  SetBusy(false);
}

void DailySpinPopup::DimmedOn(float seconds) {
  if (!_dimmedPannel) return;
  // An earlier fade-out has to be killed, or its completion would hide the panel that is just
  // being shown.
  m_dimming.Kill();
  _dimmedPannel->SetNodeActive(true);
  m_dimming = FadeTo(_dimmedPannel, kDimAlpha, seconds);
}

void DailySpinPopup::DimmedOff(float seconds) {
  if (!_dimmedPannel) return;
  m_dimming.Kill();
  // Hidden only once the fade has finished; hiding it now would cut the fade off.
  const auto hide = [this] { _dimmedPannel->SetNodeActive(false); };
  m_dimming = FadeTo(_dimmedPannel, 0, seconds).OnComplete({this, hide});
}

}  // namespace lumora
