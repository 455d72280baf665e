#pragma once

#include "platform/services/local/stand_in.h"
#include "platform/services/push.h"

namespace lumora {

// Gives one token for each data folder. Messages come only from `Deliver`.
class LocalPush final : public Push, public StandIn {
 public:
  using Interface = Push;

  void CheckAndFixDependencies(Callback<Availability> done) override {
    AnswerLater("CheckAndFixDependencies", "", [done](Conduct how) {
      done(how == Conduct::Answer ? Availability::Available : Availability::UnavailableOther);
    });
  }

  void EnableTokenRegistration() override {
    AnswerLater("EnableTokenRegistration", "", [this](Conduct how) {
      if (how == Conduct::Answer) onToken.Raise(StableId("push"));
    });
  }

  void Deliver(const PushData& data) {
    AnswerLater("Deliver", "", [this, data](Conduct how) {
      if (how == Conduct::Answer) onMessage.Raise(data);
    });
  }
};

}  // namespace lumora
