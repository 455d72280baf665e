#pragma once

#include <functional>
#include <string>

#include "platform/base/json.h"
#include "tests/autoplay/journey.h"
#include "tests/autoplay/rig/session.h"

namespace lumora::autoplay {

// Plays runs, each in a session of its own, and prints a line of JSON for each.
class Runner {
 public:
  explicit Runner(Conditions conditions) : m_conditions(std::move(conditions)) {}

  // Each way through it: patiently, hastily, and if it is a run, with restarts. A game's first run
  // is also given up. Under faults, its first way is played roughly, and with restarts.
  void PlayRound(int kind, const sandbox::GameListing::Round& round);
  void PlaySpins(int kind, int spins);
  void PlayJourney(const Journey& journey);
  // For the measures: going from game to game, its growth from the `growthFrom`th change, and a
  // lobby left alone.
  void ChangeGames(int changes, int growthFrom);
  void IdleInLobby(double seconds);

  bool AllWereOk() const { return m_allWereOk; }

 private:
  // `line` says what is played. Gives whether the run was ok.
  bool Run(Json line, const std::function<void(Session&)>& play);

  Conditions m_conditions;
  int m_kindGivenUp = 0;
  bool m_allWereOk = true;
};

}  // namespace lumora::autoplay
