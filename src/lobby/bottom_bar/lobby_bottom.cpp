/*
 * Connects the badges of the bottom bar to the counts they show. Inbox, friends, bonus and stamps
 * are each fed directly by an observable value, while the challenge badge is recounted from the
 * whole list on each update.
 */
#include "lobby/bottom_bar/lobby_bottom.h"

#include "app/core/model/lm_model.h"
#include "app/net/user/user.h"
#include "lobby/widgets/count_indicator.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"

namespace lumora {

LUMORA_COMPONENT(LobbyBottom);

void LobbyBottom::Bind(Binder& b) {
  LobbyUIModule::Bind(b);
  b.Field("_challengeCount", _challengeCount);
  b.Field("_friendCount", _friendCount);
  b.Field("_inboxCount", _inboxCount);
  b.Field("_bonusCount", _bonusCount);
  b.Field("_stampCount", _stampCount);
  b.Field("_gemCount", _gemCount);
  b.Field("_highButton", _highButton);
}

void LobbyBottom::Init() {
  LobbyUIModule::Init();
  // The badge itself is the subscriber, so the value goes straight to its Show without passing
  // through this class.
  _model->Inbox.IndicateCount.Subscribe(&*_inboxCount, &CountIndicator::Show);
  User::Me().Friends.GiftCount.Subscribe(&*_friendCount, &CountIndicator::Show);
  _model->BonusCount.Subscribe(&*_bonusCount, &CountIndicator::Show);
  _model->StampCollection.HasNew.Subscribe(&*_stampCount, &CountIndicator::Show);
  _gemCount->Show(0);
  _model->Challenge.OnUpdate.Subscribe(this, &LobbyBottom::UpdateChallengeCount);
  UpdateChallengeCount();
}

void LobbyBottom::UpdateChallengeCount() {
  int rewardsWaiting = 0;
  for (int i = 0; i < _model->Challenge.ChallengeCount(); ++i) {
    const auto mission = _model->Challenge.GetChallenge(i);
    // Completed but uncollected: of three challenges, two completed and one of those collected,
    // the badge shows 1.
    if (mission->IsCompleted() && !mission->Collected) ++rewardsWaiting;
  }
  _challengeCount->Show(rewardsWaiting);
}

}  // namespace lumora
