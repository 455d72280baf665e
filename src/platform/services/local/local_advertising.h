/*
 * Answers a request for the advertising id on a later frame, with a stable id or an error as the
 * conduct decides.
 */
#pragma once

#include "platform/services/advertising.h"
#include "platform/services/local/stand_in.h"

namespace lumora {

// Gives one identifier for each data folder.
class LocalAdvertising final : public Advertising, public StandIn {
 public:
  using Interface = Advertising;

  void RequestId(Callback<const AdvertisingId&> done) override {
    AnswerLater("RequestId", "", [done](Conduct how) {
      // Failing and cancelling look the same to the caller: an error, an empty id and tracking
      // off.
      if (how != Conduct::Answer) return done({.error = "There is no advertising id"});
      done({.id = StableId("advertising"), .isTrackingEnabled = true});
    });
  }
};

}  // namespace lumora
