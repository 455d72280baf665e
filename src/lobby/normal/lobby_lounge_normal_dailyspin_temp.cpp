/*
 * Shows whether the daily spin can be claimed, or else the time left. `Init` asks the server for
 * the bonus state, and a successful claim asks again. The answer either shows the ready state
 * directly or starts a countdown, whose updates go through `UpdateRemainTempTime` to `ShowReady`.
 * `Dispose` takes back both listeners.
 */
#include "lobby/normal/lobby_lounge_normal_dailyspin_temp.h"

#include "app/core/countdown/remain_time_checker.h"
#include "app/core/model/lm_model.h"
#include "app/core/requests/lm_http.h"
#include "framework/json/json_wrapper.h"
#include "lobby/widgets/clock_text.h"
#include "lobby/widgets/count_indicator.h"
#include "platform/animation/animator.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"

namespace lumora {

LUMORA_COMPONENT(LobbyLoungeNormalDailyspinTemp);

void LobbyLoungeNormalDailyspinTemp::Bind(Binder& b) {
  LobbyUIModule::Bind(b);
  b.Field("_timeText", _timeText);
  b.Field("_indicator", _indicator);
  b.Field("_anim", _anim);
}

void LobbyLoungeNormalDailyspinTemp::Init() {
  LobbyUIModule::Init();
  LMHTTP::Instance().AddListener(LMHTTP::DAILYSPIN,
                                 {this, &LobbyLoungeNormalDailyspinTemp::OnResponseDailyspin});
  QueryBonus();
}

void LobbyLoungeNormalDailyspinTemp::Dispose() {
  // The request service may be gone at teardown, and asking for it in this way allows for none.
  if (const auto server = LMHTTP::TryInstance()) {
    server->RemoveListener(LMHTTP::DAILYSPIN,
                           {this, &LobbyLoungeNormalDailyspinTemp::OnResponseDailyspin});
  }
  if (_model && _model->TimeChecker)
    _model->TimeChecker->RemoveListener(RemainTimeType::DailySpin, this);
  LobbyUIModule::Dispose();
}

void LobbyLoungeNormalDailyspinTemp::QueryBonus() {
  LMHTTP::Instance().QueryBonus({this, &LobbyLoungeNormalDailyspinTemp::OnResponseBonus});
}

void LobbyLoungeNormalDailyspinTemp::OnResponseDailyspin(WaitForHTTPReq& answer) {
  if (!answer.IsError() && answer.Action == "claim") QueryBonus();
}

void LobbyLoungeNormalDailyspinTemp::OnResponseBonus(WaitForHTTPReq& answer) {
  const Json& wheel = JsonWrapper::GetObject(answer.Data, "dailyspin");
  // An answer without the wheel leaves the display unchanged.
  if (wheel.IsNull()) return;
  if (JsonWrapper::GetBoolean(wheel, "claimable")) return ShowReady(true);

  RemainTimeChecker& countdowns = *_model->TimeChecker;
  // Set before the read below, which must find the new countdown.
  countdowns.Set(RemainTimeType::DailySpin, JsonWrapper::GetInt(wheel, "remainSeconds"));
  countdowns.AddListener(RemainTimeType::DailySpin,
                         {this, [this](const Remaintime& left) { UpdateRemainTempTime(&left); }});
  // Draws at once instead of waiting for the countdown's first update.
  UpdateRemainTempTime(countdowns.Get(RemainTimeType::DailySpin).get());
}

void LobbyLoungeNormalDailyspinTemp::UpdateRemainTempTime(const Remaintime* countdown) {
  // No countdown counts as ready, the same as a finished one.
  const bool ready = !countdown || countdown->IsComplete;
  ShowReady(ready);
  if (!ready) _timeText->SetText(ClockText(countdown->Second, ":"));
}

void LobbyLoungeNormalDailyspinTemp::ShowReady(bool ready) {
  // The animator's enabled flag doubles as the record of the ready state, so repeated updates of a
  // running countdown change only the text.
  if (!ready && !_anim->IsEnabled()) return;
  _indicator->Show(ready ? 1 : 0);
  _anim->SetEnabled(ready);
}

}  // namespace lumora
