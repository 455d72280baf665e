#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "tests/autoplay/rig/session.h"

namespace lumora::autoplay {

// How the player gets on with things that ask for a tap, knowing nothing about any of them.
class Habits {
 public:
  explicit Habits(Session& session) : m_session(session) {}

  // Takes one step, if it is time for one, through the popup that is on top:
  // - a game's is read until its texts stand still, and then the button is tapped that has been
  //   tapped least, which also opens each box of a pick and turns a wheel;
  // - an alert is agreed to;
  // - any other is closed, or its gift taken.
  void Attend(const Showing& top);
  // The same for a machine that seems to wait for the player.
  void Prod(Node& machine);

  // Paths that are tapped, in this order, in place of the habit's choice as soon as they show.
  std::deque<std::string> plannedTaps;
  // Names of buttons that win over their rivals whenever they show, as the one choice of several
  // that a round deals.
  std::vector<std::string> preferredTaps;
  // Paths of buttons that the habits never choose, such as one that opens what the round does not
  // show; a planned tap still takes them.
  std::vector<std::string> untapped;

 private:
  struct Tally {
    int taps = 0;
    int inVain = 0;  // In a row, with nothing changing.
  };

  // False when none is planned, or the next has not appeared.
  bool FollowPlan();
  Ref<Node> LeastTapped(std::vector<Ref<Node>> buttons);
  void PlayThrough(const Showing& showing);
  void Dismiss(const Showing& showing);
  void Tap(Node& button);

  Session& m_session;
  const Showing* m_showing = nullptr;
  std::map<int, Tally> m_tallies;  // By node; for the present showing.
  Ref<Node> m_lastPlanned;
  double m_lastTap = 0;
  double m_nextTry = 0;
};

}  // namespace lumora::autoplay
