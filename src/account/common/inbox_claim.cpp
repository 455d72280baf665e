/*
 * Claims inbox entries and sends their rewards flying to the counters. The claims here share
 * `AwaitClaim` for spinner, sound and alert; `CollectClaim` adds the flight, which starts from the
 * request's own completion.
 */
#include "account/common/inbox_claim.h"

#include "app/core/constants.h"
#include "app/core/lumora.h"
#include "app/core/requests/lm_http.h"
#include "framework/sound/sound_manager.h"
#include "platform/routines/signal.h"

namespace lumora {
namespace {

Task<InboxClaim> AwaitClaim(RequestPtr request, ClaimOptions options) {
  Spinner spinner(options.spinner);
  co_await request;
  // Closed by hand, as the spinner would otherwise stay up while the routine waits for the alert.
  spinner.Close();

  if (request->IsSuccess()) {
    if (options.playsSound) SoundManager::Instance().PlayFX(Constants::Sound::COMMON_COLLECT);
  } else if (options.alert) {
    const auto alert = options.alert->Open(request);
    if (options.waitsForAlert) co_await alert;
  }
  co_return InboxClaim{.request = request, .reward = InboxReward::GetReward(request)};
}

}  // namespace

Task<InboxClaim> CollectInboxEntry(int inboxID, Ref<Node> from, ClaimOptions options) {
  co_return co_await CollectClaim(LMHTTP::Instance().ClaimInbox(inboxID), from, options);
}

Task<InboxClaim> CollectClaim(RequestPtr request, Ref<Node> from, ClaimOptions options) {
  CollectEffector& effector = *Lumora::Instance().Effector;
  // The lambda's copy and this one share their state, so a flight set there is seen here.
  const Reply<CollectEffector::Collecting> flight;
  const auto fly = [&effector, from, flight](WaitForHTTPReq& answer) {
    // Without a node the reward starts from the origin.
    const Vec3 start = from ? from->WorldPosition() : Vec3(0);
    if (answer.IsSuccess()) flight.Set(effector.AddReward(InboxReward::GetReward(answer), start));
  };

  // Bound to the effector and not to this routine, so the reward flies even if the routine ends
  // early with its screen.
  request->OnComplete({&effector, fly});
  InboxClaim claim = co_await AwaitClaim(request, options);
  // Unset after a failure; `claim.flight` then stays at its default.
  if (flight.IsSet()) claim.flight = flight.Get();
  co_return claim;
}

Task<InboxClaim> ClaimInboxEntry(int inboxID, ClaimOptions options) {
  co_return co_await AwaitClaim(LMHTTP::Instance().ClaimInbox(inboxID), options);
}

CollectEffector::Collecting FlyReward(const InboxReward& reward, const Node& from,
                                      CollectEffector::Completion onLanded) {
  return Lumora::Instance().Effector->AddReward(reward, from.WorldPosition(), std::move(onLanded));
}

}  // namespace lumora
