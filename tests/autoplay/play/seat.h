#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "tests/autoplay/play/habits.h"

namespace lumora::autoplay {

// The player at a slot machine. The machine's state is looked at, to know when it rests; it is
// never told anything.
class Seat {
 public:
  // What becomes of popups that are not the game's.
  enum class Visitors {
    Close,   // An alert, though, is a failure, unless the round dealt lists it among its popups.
    Accept,  // Alerts too.
    StopAt,  // They stay open, and end the play.
  };

  explicit Seat(Session& session) : habits(session), m_session(session) {}

  // Launches the client into that game, and goes through whatever greets the player, also the
  // alert about an unfinished run. That run then goes on.
  void Enter(int kind);
  // Taps the spin button, once it can be; again where a tap went unheard, for a few seconds.
  void Spin();
  // Plays until the machine rests, or until `isEnough`; gives whether it rests.
  bool Play(const std::function<bool()>& isEnough = {});
  // Deals with the popup on top, or else the machine, for a moment.
  void Glance();

  static int Kind();  // Of the game that is shown; 0 for none.
  static bool IsInRun();
  static bool AwaitsAnswer();
  bool IsAtRest() const;
  // What the machine is doing, for a failure's message.
  static std::string Describe();

  Habits habits;
  // The WIN box as it read behind each of the game's popups, at the last glance while on top, and
  // whether it still counted then (it read otherwise at the glance before).
  struct WinBoxReading {
    std::string text;
    bool counting = false;
  };
  std::map<const Showing*, WinBoxReading> winBoxBehind;
  bool readsWinBox = false;  // Fills `winBoxBehind`, for a check that holds the box to the round.
  Visitors visitors = Visitors::Close;
  bool isHasty = false;  // Presses stop and Space at random moments.

 private:
  void Fidget();
  void ShootResult();
  bool IsDealtSight(const Showing& showing) const;

  Session& m_session;
  int m_state = -1;
  double m_stateSince = 0;
  bool m_hasShotState = false;
};

}  // namespace lumora::autoplay
