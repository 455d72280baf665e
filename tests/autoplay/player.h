#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "sandbox/core/call.h"
#include "sandbox/sandbox.h"
#include "tests/autoplay/target.h"
#include "tests/support/test_network.h"

namespace lumora::autoplay {

class Session;

// Somebody in front of the client, with eyes and hands, who also has a say over the server.
//
// Everything that looks for something waits for it, in the client's time, for `kPatience` seconds.
// What cannot be done, and any fault of the client, ends the run as failed: nothing needs checking.
class Player {
 public:
  static constexpr double kPatience = 60;

  explicit Player(Session& session) : m_session(session) {}

  // The world. The sandbox deals no round by chance and sends no spins ahead, unless
  // `Server().settings` is changed. The calendar starts on 1 January 2026 at noon, UTC.

  sandbox::Sandbox& Server();
  TestNetwork& Network();
  // Changes the player's state on the server; also before the first login.
  void Arrange(const std::function<void(sandbox::Call&)>& change);
  sandbox::Balance Ledger();
  // Moves the calendar of both sides on at once, as if the device had slept.
  void SkipTime(double seconds);

  // Starting. A client that is running is killed first; its data folder stays. The store's and the
  // social stand-ins (`Local<LocalStore>()`...) are new after each of these.

  void Launch();
  // Launches it and waits for the lobby. Popups that greet the player stay open.
  void LogIn();
  // Launches it straight into a game, and waits until that can be played or plays.
  void LogInToSlot(int kind);

  // Hands. They reach only what is on top and not locked.

  // A text or a picture stands for the button that it is on.
  void Tap(const Target& target);
  void TapAt(Vec2 fractionOfScreen);  // From the bottom left.
  void Hold(const Target& target, double seconds);
  // `by` is in fractions of the screen: {-0.5, 0} is half its width to the left.
  void Drag(const Target& target, Vec2 by, double seconds = 0.3);
  // Drags `list` again and again until `target` can be tapped.
  void ScrollTo(const Target& target, const Target& list, Vec2 by);
  void Press(Key key);
  // Taps the field, and types the text in place of what it holds.
  void Type(const Target& field, const std::string& text);
  // Closes popups, by whatever they offer, until none has shown for a moment.
  void ClosePopups();

  // Eyes. What a popup covers still counts as seen.

  Ref<Node> See(const Target& target, double patience = kPatience);
  void SeeNo(const Target& target, double patience = kPatience);  // Waits until it is gone.
  // These three do not wait.
  bool Sees(const Target& target);
  bool CanTap(const Target& target);
  int Count(const Target& target);
  // The visible texts at and below the target, joined by spaces.
  std::string Read(const Target& target);
  uint64_t ReadAmount(const Target& target);  // The first number in them.
  // With --shots, saves the screen. Popups are saved without asking.
  void Shot(const std::string& name);

  // Time.

  void Wait(double seconds);
  void WaitUntil(const std::string& what, const std::function<bool()>& condition,
                 double patience = kPatience);
  // Until that scene ("Lobby", "Slot") is started and no loading screen covers it.
  void WaitForScene(const std::string& name);

  // In a game. Both play until the machine is at rest, closing the game's own popups. They stop
  // early at a popup of the application, such as a level-up or a feature's, which stays open.

  void Spin(int times = 1);
  // Spins as `Spin` does, but looks for `target` all the while: what shows for a few seconds as a
  // result begins may be gone by the time a big win's popup has closed. Fails unless it was seen.
  void SpinUntilSeen(const Target& target, int times = 1);
  void PlayOn();  // Without a new spin.
  // Has the sandbox deal that round, plays it to its end and checks what it says must be seen.
  void PlayRound(const std::string& name);
  // Checks the balance, and goes to the lobby.
  void LeaveSlot();

  // Checks.

  void Expect(bool holds, const std::string& what);
  // Waits until nothing is in flight or flying in, and the top bar shows the ledger's coins and
  // gems.
  void ExpectSettled();
  // The same, and the ledger holds this.
  void ExpectBalance(sandbox::Balance balance);

 private:
  Session& m_session;
};

}  // namespace lumora::autoplay
