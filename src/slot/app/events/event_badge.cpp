/*
 * Keeps a badge current along two paths: a routine that calls UpdateBadge at once and then every
 * second, and a countdown listener that closes the badge when time is up or HasEndedEarly says so.
 * Close removes both listeners that OnStart adds, so a further one needs its removal there too.
 */
#include "slot/app/events/event_badge.h"

#include "app/core/countdown/remain_time_checker.h"
#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "platform/ui/fill_tween.h"

namespace lumora {
namespace {

constexpr float kPollSeconds = 1;

}  // namespace

LMModel& EventBadge::Model() { return *Lumora::Instance().Model; }

void EventBadge::OnStart() {
  Model().TimeChecker->AddListener(RemainTimeType::Event, {this, [this](const Remaintime& time) {
                                                             if (time.IsComplete || HasEndedEarly())
                                                               Close();
                                                           }});
  ResolutionDetecter::Instance().AddListener({this, &EventBadge::UpdateResolution}, true);
  StartRoutine(Poll());
}

Routine EventBadge::Poll() {
  while (true) {
    UpdateBadge();
    co_await Seconds(kPollSeconds);
  }
}

void EventBadge::Close() {
  Model().TimeChecker->RemoveListener(RemainTimeType::Event, this);
  ResolutionDetecter::Instance().RemoveListener(this);
  SetNodeActive(false);
}

void EventBadge::MoveGauge(Image& gauge, int percent) {
  KillTweens(gauge);
  // The fill takes as long as the wait between polls, so the gauge glides from one reading to the
  // next.
  FillTo(gauge, static_cast<float>(percent) / kFullGauge, kPollSeconds);
}

}  // namespace lumora
