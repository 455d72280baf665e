/*
 * Runs the lottery popup from its query to its closing. Ready clears the model, waits for
 * ReadQuery and lets UpdateView choose between the last result and the tickets. While the tickets
 * are shown, the countdown's ticks drive a regular request for the jackpot; its answer, like that
 * of an entry, goes into the model first and then through UpdateProgressive to the display and an
 * open paytable. When the countdown ends, the popup closes itself.
 */
#include "features/minigames/lucky_ball/lucky_ball_popup.h"

#include "account/common/countdown_label.h"
#include "app/core/constants.h"
#include "app/core/lumora.h"
#include "app/core/requests/lm_http.h"
#include "app/framework/counters/number_count.h"
#include "features/minigames/lucky_ball/lucky_ball_entry_view.h"
#include "features/minigames/lucky_ball/lucky_ball_result_view.h"
#include "framework/json/json_wrapper.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

constexpr float kProgressiveSeconds = 4;
constexpr char kEnd[] = "END";
// The query's keys that the opening's report leaves out.
constexpr const char* kUnreportedKeys[] = {"popupStatus", "remainSeconds", "progressive",
                                           "roundInfo",   "rewardInfo",    "prevRound"};

// An answer that breaks what the server promises is reported as a failed request is.
constexpr char kUnreadableDraw[] = "The lucky ball could not be read. Please try again later.";

LMPopupManager& Popups() { return *Lumora::Instance().Popup; }

}  // namespace

LUMORA_COMPONENT(LuckyBallJackpotUI);

void LuckyBallJackpotUI::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("LeftPos", LeftPos);
  b.Field("CenterPos", CenterPos);
  b.Field("_jackpotText", _jackpotText);
}

// The label sits on the counter's own node, so it is looked up there and not bound.
void LuckyBallJackpotUI::OnCreate() { _jackpotTextTM = _jackpotText->GetNode().Get<Text>(); }

void LuckyBallJackpotUI::MoveTo(float x, float seconds) {
  // An earlier slide has to end first, or it would go on pulling the node away from its new place.
  KillTweens(GetNode());
  if (seconds > 0) {
    MoveXTo(GetNode(), x, seconds);
  } else {
    // Only x changes; y and z keep their layout values.
    Vec3 place = GetNode().LocalPosition();
    place.x = x;
    GetNode().SetLocalPosition(place);
  }
}

void LuckyBallJackpotUI::SetTextZero() {
  _jackpotText->SetZero();
  _jackpotTextTM->SetText("0");
}

void LuckyBallJackpotUI::SetText(Coins coins, float duration) {
  // Zero is let through even when the counter already stands at zero.
  if (coins != 0 && coins == _jackpotText->GetNumber()) return;
  _jackpotText->duration = duration;
  _jackpotText->SetNumber(coins, duration);
}

void LuckyBallJackpotUI::SetText(Coins coins) { _jackpotText->SetNumber(coins, 0); }

LUMORA_COMPONENT(LuckyBallPopup);

void LuckyBallPopup::Bind(Binder& b) {
  FeaturePopup::Bind(b);
  b.Field("_entryView", _entryView);
  b.Field("_resultView", _resultView);
  b.Field("_jackpotUI", _jackpotUI);
  b.Field("_timeText", _timeText);
  b.Field("_timeObj", _timeObj);
}

// The views are handed the popup here, before Ready touches them. The tick subscription is made
// once and serves every later start of the countdown.
void LuckyBallPopup::OnCreate() {
  FeaturePopup::OnCreate();
  _entryView->Init(*this);
  _resultView->Init(*this);
  _timeText->onTick.Subscribe(this, &LuckyBallPopup::UpdateRemainTime);
}

Routine LuckyBallPopup::Ready() {
  // The last query's result and tickets must go first: a result left over would make UpdateView
  // show it again, and ReadTickets only adds or replaces slots.
  _model.Init();
  _entryView->SetNodeActive(false);
  _resultView->SetNodeActive(false);
  _jackpotUI->Hide();
  // The alerts are waited for, or the hub would come back on top of them.
  if (co_await ReadQuery()) UpdateView();
}

// True only when there is a lottery to show. The status is checked before the model is touched, so
// a closed or maintained lottery shows its alert and leaves the model as Init left it. Each
// failure with an alert waits for it before returning.
Task<bool> LuckyBallPopup::ReadQuery() {
  const RequestPtr query = LMHTTP::Instance().QueryLuckyBall();
  if (!co_await Query(query)) {
    co_await kWarningAlert.Open(query);
    co_return false;
  }
  _isReady = false;
  switch (JsonWrapper::GetInt(_queryData, "popupStatus")) {
    case static_cast<int>(PopupStatus::Normal): break;
    case static_cast<int>(PopupStatus::Close):
      co_await Popups().OpenSystemAlert(Constants::Popups::LUCKYBALL_CLOSE);
      co_return false;
    case static_cast<int>(PopupStatus::Maintenance):
      co_await Popups().OpenSystemAlert(Constants::Popups::LUCKYBALL_MAINTENANCE);
      co_return false;
    default: co_return false;
  }
  if (!_model.SetData(_queryData)) {
    co_await kWarningAlert.Open(kUnreadableDraw);
    co_return false;
  }
  // SetData accepts null without changing anything, and Init does not reset RemainedSeconds, so an
  // old time could pass the second test. Null therefore needs a test of its own.
  if (_queryData.IsNull() || _model.RemainedSeconds < 1) co_return false;
  _isReady = true;
  SetRemainTimer(_model.RemainedSeconds);
  co_return true;
}

// TommorowRoundInfos alone decides which view is shown. OpenEntryView calls this too, so the
// result comes up again for as long as the model still holds one.
void LuckyBallPopup::UpdateView() {
  if (_model.TommorowRoundInfos) {
    if (_timeObj) _timeObj->SetActive(false);
    _currentType = LuckyBallViewType::Result;
    _resultView->SetNodeActive(true);
    _entryView->SetNodeActive(false);
    // The result has no close button; the entry branch brings it back.
    _closeButton->SetNodeActive(false);
    _resultView->UpdateData();
    _resultView->ChangeState(LuckyBallPrizeResultView::ResultViewState::Loading);
  } else {
    if (_timeObj) _timeObj->SetActive(true);
    _currentType = LuckyBallViewType::Entry;
    _entryView->SetNodeActive(true);
    _resultView->SetNodeActive(false);
    _entryView->UpdateEntryDisplay();
    _closeButton->SetNodeActive(true);
    _entryView->Open();
  }
}

void LuckyBallPopup::OpenAction() {
  FeaturePopup::OpenAction();
  // The keys are nulled in _queryData itself, so code that runs later has to read these values
  // from the model. Testing for the key first avoids adding one that the answer never had.
  for (const char* key : kUnreportedKeys) {
    if (_queryData.Has(key)) _queryData.Set(key, nullptr);
  }
  SendOpenEvent(Constants::HiEvents::LUCKYBALL_START);
}

void LuckyBallPopup::CloseAction() {
  _timeText->Stop();
  _resultView->Close();
  _entryView->Close();
}

// ---- Tickets

Task<void> LuckyBallPopup::EnterTickets(std::map<std::string, std::string> tickets) {
  co_await RequestSetStage(std::move(tickets));
}

Task<void> LuckyBallPopup::RequestSetStage(std::map<std::string, std::string> tickets) {
  JsonObject stage;
  for (auto& [slot, numbers] : tickets) stage.emplace_back(slot, numbers);
  const RequestPtr request = LMHTTP::Instance().CreateRequest(LMHTTP::LUCKY_BALL);
  request->Add("action", "setStage");
  request->Add("stage", std::move(stage));
  // Taken also when the countdown has closed the popup meanwhile: the answer tells the gems.
  const auto isRead = std::make_shared<bool>(false);
  request->OnComplete({this, [this, isRead](WaitForHTTPReq& answer) {
                         // A failed request skips the assignment and leaves the flag false. The
                         // flag turns true only when the model has taken the answer.
                         if (!answer.IsSuccess() || !(*isRead = _model.SetStageData(answer.Data)))
                           return;
                         _entryView->UpdateMainView();
                         UpdateProgressive();
                         // The answer has just brought a new jackpot, so the next request waits
                         // for a full round of ticks.
                         _ticCount = 0;
                       }});
  co_await LMHTTP::Instance().Send(request);
  // There are two ways to fail: the request itself, which has its own alert, or an answer that
  // arrived but could not be read.
  if (!request->IsSuccess()) {
    co_await kWarningAlert.Open(request);
  } else if (!*isRead) {
    co_await kWarningAlert.Open(kUnreadableDraw);
  }
}

// ---- The jackpot and the countdown

void LuckyBallPopup::UpdateProgressive() {
  _jackpotUI->SetText(_model.ProgressivePrize, kProgressiveSeconds);
  // A closed paytable is not updated here.
  if (_entryView->IsOpenedPaytable()) {
    _entryView->UpdatePaytable(_model.ProgressivePrize, kProgressiveSeconds);
  }
}

void LuckyBallPopup::SetRemainTimer(int seconds) {
  _ticCount = 0;
  _timeText->Start(RemainTimeType::LuckyBall, seconds, {this, &LuckyBallPopup::OnRemainTimeEnd});
}

// Asks for the jackpot on every ninth tick: ticks 1 to 8 only count, and tick 9 resets the count
// and sends. Ticks during the result are not counted, nor are those before the first UpdateView,
// when _currentType is still 0 and matches neither view.
void LuckyBallPopup::UpdateRemainTime(int) {
  if (_currentType != LuckyBallViewType::Entry) return;
  if (++_ticCount < PROGRESSIVE_TIC) return;
  _ticCount = 0;
  RequestProgressive();
}

void LuckyBallPopup::OnRemainTimeEnd() {
  _timeText->GetNode().Get<Text>()->SetText(kEnd);
  _timeText->Stop();
  Close();
}

// A failure shows no alert: the old jackpot stays, and since the count was already reset, the next
// try comes nine ticks later.
void LuckyBallPopup::RequestProgressive() {
  LMHTTP::Instance().RequestLuckyBallProgressive({this, [this](WaitForHTTPReq& answer) {
                                                    if (!answer.IsSuccess()) return;
                                                    _model.UpdateProgressive(answer.Data);
                                                    UpdateProgressive();
                                                  }});
}

Routine LuckyBallPopup::ProgressiveCoroutine() { co_await NextFrame(); }

}  // namespace lumora
