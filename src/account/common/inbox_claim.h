#pragma once

#include <optional>

#include "account/common/failure_alert.h"
#include "account/common/spinner.h"
#include "app/core/effects/collect_effector.h"

namespace lumora {

struct ClaimOptions {
  SpinnerDim spinner = kNoSpinner;
  std::optional<FailureAlert> alert;  // Without one a failure goes unreported.
  bool waitsForAlert = true;
  bool playsSound = false;  // The collect sound, on success.
};

// How the claim of an inbox entry ended.
struct InboxClaim {
  bool IsSuccess() const { return request && request->IsSuccess(); }

  RequestPtr request;
  InboxReward reward;                  // Empty after a failure.
  CollectEffector::Collecting flight;  // Wait on it for the landing. None when nothing flies.
};

// Claims an entry and flies its coins and gems from `from` to the counters. It ends when they take
// off. They arrive also when the screen is closed while the claim is on its way.
Task<InboxClaim> CollectInboxEntry(int inboxID, Ref<Node> from, ClaimOptions options = {});
// The same for a claim that has just been sent, such as that of all entries.
Task<InboxClaim> CollectClaim(RequestPtr request, Ref<Node> from, ClaimOptions options = {});

// The two halves, for a screen that does something in between. It owes the player the flight.
Task<InboxClaim> ClaimInboxEntry(int inboxID, ClaimOptions options = {});
CollectEffector::Collecting FlyReward(const InboxReward& reward, const Node& from,
                                      CollectEffector::Completion onLanded = {});

}  // namespace lumora
