#pragma once

#include <string>
#include <vector>

#include "tests/autoplay/rig/session.h"

// The ways in which a round is played. Each ends with the checks of an ok run.
namespace lumora::autoplay {

struct RoundPlan {
  int kind = 0;
  std::string name;
  sandbox::Way way;
  bool signedIn = false;
  std::vector<std::string> shares;  // The feeds posted, in order.
};

// Links the social account in the accounts popup, as a person does, so that every later launch
// signs in with it.
void LinkSocialAccount(Session& session);

// At the machine of a running client. Every popup is read, and must be the round's and show its
// amounts. Gives the number of answers that the round took.
int PlayRound(Session& session, const RoundPlan& plan);

// These launch the client themselves.

// Presses stop and Space at random moments. The popups must still come, but need not be readable.
void PlayRoundHastily(Session& session, const RoundPlan& plan);
// Kills the client after the trigger, at each choice and once more in the middle of a run that
// takes this many answers, and resumes it.
void PlayRoundWithRestarts(Session& session, const RoundPlan& plan, int answers);
// Gives the run up, comes back, and plays a plain spin.
void GiveRoundUp(Session& session, const RoundPlan& plan);

// Free play, with rounds dealt by chance and spins sent ahead. The baseline of the measures is set
// once the game is entered, and again after the 1,000th spin.
void PlaySpins(Session& session, int kind, int spins);

}  // namespace lumora::autoplay
