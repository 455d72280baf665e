/*
 * Turns each action of a scripted player into input, waits and checks on the one Session it holds.
 * A tap polls the scene until the target offers a point that stands still, then presses there; a
 * look polls until its condition holds. A wait that runs out goes to the session as a
 * disappointment that names the target. Spinning and playing on are handed to a Seat made for that
 * call, so what lasts from one call to the next lives in the session and not here.
 */
#include "tests/autoplay/player.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/scene/screen.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/text_field.h"
#include "tests/autoplay/play/balance.h"
#include "tests/autoplay/play/rounds.h"
#include "tests/autoplay/play/seat.h"
#include "tests/autoplay/rig/eyes.h"
#include "tests/support/shown_scene.h"

namespace lumora::autoplay {
namespace {

// Serves two waits: how long a target may keep moving before it is tapped anyway, and how long no
// popup may show before ClosePopups is done.
constexpr double kCalmSeconds = 1;
constexpr double kOpeningSeconds = 0.5;
constexpr double kScrollSeconds = 0.4;
constexpr double kHoldStillSeconds = 0.2;
constexpr int kMostScrolls = 100;
// What is still sliding or growing into place is not tapped yet.
constexpr float kMostDriftPixels = 1;

// The first match that can be tapped wins, so a covered match does not hide a free one after it.
// The qualified name is needed: this function hides the one that takes a node.
std::optional<Vec2> TapPointOf(const Target& target) {
  for (const Ref<Node>& node : target.Find()) {
    if (const std::optional<Vec2> point = autoplay::TapPointOf(*node)) return point;
  }
  return std::nullopt;
}

// Looks at the age of the top popup alone. While this holds, AwaitTapPoint treats every target as
// out of reach, as the popup may still be growing.
bool IsPopupOpening(const Session& session) {
  const Showing* top = session.popups.Top();
  return top && session.Now() - top->openedAt < kOpeningSeconds;
}

// Compares the target's point with the one from the check before, so it takes at least two checks
// in a row with a point. A shift of 3 pixels between them counts as moving, one of 0.5 as still.
// An opening popup empties `last`, and the comparison starts over.
Vec2 AwaitTapPoint(Session& session, const Target& target) {
  std::optional<Vec2> last;
  const auto standsStill = [&] {
    const std::optional<Vec2> before =
        std::exchange(last, IsPopupOpening(session) ? std::nullopt : TapPointOf(target));
    return before && last && glm::distance(*before, *last) <= kMostDriftPixels;
  };
  // One that never stands still, such as a button that bobs, is tapped on the move.
  const double hurry = session.Now() + kCalmSeconds;
  // The order matters: standsStill() refreshes `last` first, so a hurried tap uses the point of
  // this very check. Either way out leaves `last` filled, which the return relies on.
  if (!session.RunUntil([&] { return standsStill() || (last && session.Now() > hurry); },
                        Player::kPatience)) {
    session.Disappoint(fmt::format("waited {} s to tap {}, which is {}", Player::kPatience,
                                   target.Describe(),
                                   target.Find().empty() ? "not there" : "covered or locked"));
  }
  return *last;
}

// A list is grabbed anywhere, also where there is no button.
Vec2 AwaitGrabPoint(Session& session, const Target& target) {
  // Written by canGrab and read after the wait, so it holds the point of the check that succeeded.
  std::optional<Vec2> point;
  const auto canGrab = [&] {
    for (const Ref<Node>& node : target.Find()) {
      if ((point = FindClickPoint(*node))) return true;
    }
    // Reached when no match can be hit itself; a button inside or around the target will then do.
    return (point = TapPointOf(target)).has_value();
  };
  session.WaitUntil(target.Describe() + " to be within reach", canGrab, Player::kPatience);
  return *point;
}

// Leaves the pointer down, so the caller must release it. The position follows the session's
// clock: with `by` {-0.5, 0} on a screen 1000 pixels wide, 0.15 s into a drag of 0.3 s, the
// pointer is 250 pixels left of its start.
void DragWithoutRelease(Session& session, const Target& target, Vec2 by, double seconds) {
  const Vec2 from = AwaitGrabPoint(session, target);
  session.PressAt(from);
  const double start = session.Now();
  for (double done = 0; done < 1;) {
    // Capped at 1, so the last move lands exactly on the full distance. With zero seconds that is
    // the one move made.
    done = seconds > 0 ? std::min(1.0, (session.Now() - start) / seconds) : 1;
    session.MoveTo(from + by * Screen::Size() * static_cast<float>(done));
  }
}

}  // namespace

// Works only with a sandbox in this process, as do Network, Arrange and PlayRound; with one at a
// URL the house throws a Failure. Ledger works with both.
sandbox::Sandbox& Player::Server() { return m_session.house.Server(); }

TestNetwork& Player::Network() { return m_session.house.Network(); }

void Player::Arrange(const std::function<void(sandbox::Call&)>& change) {
  Server().Arrange(change);
}

sandbox::Balance Player::Ledger() { return m_session.house.Ledger(); }

void Player::SkipTime(double seconds) { m_session.SkipTime(seconds); }

void Player::Launch() { m_session.Launch(); }

void Player::LogIn() {
  Launch();
  WaitForScene(Constants::Scene::LOBBY);
}

void Player::LogInToSlot(int kind) { Seat(m_session).Enter(kind); }

void Player::Tap(const Target& target) { m_session.TapAt(AwaitTapPoint(m_session, target)); }

void Player::TapAt(Vec2 fractionOfScreen) { m_session.TapAt(fractionOfScreen * Screen::Size()); }

void Player::Hold(const Target& target, double seconds) {
  m_session.PressAt(AwaitTapPoint(m_session, target));
  Wait(seconds);
  m_session.Release();
}

void Player::Drag(const Target& target, Vec2 by, double seconds) {
  DragWithoutRelease(m_session, target, by, seconds);
  m_session.Release();
}

void Player::ScrollTo(const Target& target, const Target& list, Vec2 by) {
  // Looks before each drag, so a target already in reach moves nothing, and the hundredth drag is
  // still followed by a look before giving up.
  for (int scrolls = 0; !CanTap(target); ++scrolls) {
    if (scrolls == kMostScrolls)
      m_session.Disappoint(
          fmt::format("scrolling {} never brought {}", list.Describe(), target.Describe()));
    DragWithoutRelease(m_session, list, by, kScrollSeconds);
    // The pointer rests before it lets go, so that the release does not follow straight on
    // movement and throw the list further. The wait after the release lets the list settle before
    // the next look.
    Wait(kHoldStillSeconds);
    m_session.Release();
    Wait(kScrollSeconds);
  }
}

void Player::Press(Key key) { m_session.Press(key); }

void Player::Type(const Target& field, const std::string& text) {
  const Vec2 point = AwaitTapPoint(m_session, field);
  // Starts from the node under the tap point and searches its parents, so the target may also be a
  // label inside the field.
  const Ref<TextField> typedInto = NodeAt(point)->GetInParents<TextField>();
  if (!typedInto) throw Failure(field.Describe() + " is no text field");
  m_session.TapAt(point);
  Press(Key::End);
  // The caret is at the end, so each Backspace removes what stands before it. The count is taken
  // once, before the first press shortens the text.
  for (size_t left = typedInto->GetText().size(); left > 0; --left) Press(Key::Backspace);
  Service<InputFeed>().TypeText(text);
  m_session.Step();
}

// Each check that finds a popup, or one on its way, restarts the calm clock. If one goes at 10 s
// and the next shows at 10.6 s, the second of calm counts from when that one is gone. Even with no
// popup at all this takes a full second.
void Player::ClosePopups() {
  Habits habits(m_session);
  double calmSince = m_session.Now();
  const auto closeOrRest = [&] {
    const Showing* top = m_session.popups.Top();
    if (top) habits.Attend(*top);
    if (top || IsPopupComing()) calmSince = m_session.Now();
    return m_session.Now() - calmSince >= kCalmSeconds;
  };
  WaitUntil("the popups to close", closeOrRest, 5 * kPatience);
}

Ref<Node> Player::See(const Target& target, double patience) {
  WaitUntil(target.Describe(), [&] { return Sees(target); }, patience);
  // No frame runs between the check that succeeded and this search, so there is a first match to
  // return.
  return target.Find().front();
}

void Player::SeeNo(const Target& target, double patience) {
  WaitUntil(target.Describe() + " to go", [&] { return !Sees(target); }, patience);
}

bool Player::Sees(const Target& target) { return Count(target) > 0; }

bool Player::CanTap(const Target& target) { return TapPointOf(target).has_value(); }

int Player::Count(const Target& target) { return static_cast<int>(target.Find().size()); }

std::string Player::Read(const Target& target) {
  std::string text;
  const auto isLegible = [&] {
    // Stops at the first match with a text, so `text` keeps that one and not the empty ones tried
    // before it.
    return std::ranges::any_of(
        target.Find(), [&](const Ref<Node>& node) { return !(text = TextBelow(*node)).empty(); });
  };
  WaitUntil("a text on " + target.Describe(), isLegible);
  return text;
}

// Waits for a text, not for a number: one without digits disappoints at once. A shortened amount
// gives its lower end, so "1.25M" returns 1250000.
uint64_t Player::ReadAmount(const Target& target) {
  const std::string text = Read(target);
  const std::optional<uint64_t> amount = FirstAmount(text);
  if (!amount)
    m_session.Disappoint(
        fmt::format("{} says \"{}\", which is no amount", target.Describe(), text));
  return *amount;
}

void Player::Shot(const std::string& name) { m_session.Shot(name); }

void Player::Wait(double seconds) { m_session.Wait(seconds); }

void Player::WaitUntil(const std::string& what, const std::function<bool()>& condition,
                       double patience) {
  m_session.WaitUntil(what, condition, patience);
}

void Player::WaitForScene(const std::string& name) {
  WaitUntil("the scene " + name, [&] { return IsSceneShown(name); });
}

void Player::Spin(int times) {
  Seat seat(m_session);
  seat.visitors = Seat::Visitors::StopAt;
  for (int spin = 0; spin < times; ++spin) {
    seat.Spin();
    // False means that play stopped early, and the spins still to come are dropped.
    if (!seat.Play()) return;
  }
}

void Player::SpinUntilSeen(const Target& target, int times) {
  Seat seat(m_session);
  seat.visitors = Seat::Visitors::StopAt;
  const auto isSeen = [&] { return Sees(target); };
  for (int spin = 0; spin < times; ++spin) {
    seat.Spin();
    if (!seat.Play(isSeen)) break;
  }
  // Runs however the loop ended. It returns at once if the target still shows, and otherwise waits
  // the usual patience before it fails.
  See(target);
}

void Player::PlayOn() {
  Seat seat(m_session);
  seat.visitors = Seat::Visitors::StopAt;
  seat.Play();
}

// Searches the listing for the game now being played and takes the first of the round's ways, so a
// listed round must have at least one.
void Player::PlayRound(const std::string& name) {
  for (const sandbox::GameListing& game : Server().Games()) {
    const auto round = std::ranges::find(game.rounds, name, &sandbox::GameListing::Round::name);
    if (game.kind != Seat::Kind() || round == game.rounds.end()) continue;
    autoplay::PlayRound(m_session, {game.kind, name, round->ways.front()});
    return;
  }
  m_session.Disappoint(fmt::format("game {} has no round \"{}\"", Seat::Kind(), name));
}

void Player::LeaveSlot() {
  ExpectSettled();
  Tap(Class("LobbyButton"));
  WaitForScene(Constants::Scene::LOBBY);
}

void Player::Expect(bool holds, const std::string& what) {
  if (!holds) m_session.Disappoint("expected: " + what);
}

void Player::ExpectSettled() { autoplay::ExpectSettled(m_session); }

void Player::ExpectBalance(sandbox::Balance balance) {
  // RunUntil reports a timeout instead of ending the run, so the message below can name both
  // balances.
  const bool isBooked = m_session.RunUntil([&] { return Ledger() == balance; }, kPatience);
  if (isBooked) ExpectSettled();
  // Reads the ledger again, since settling takes time in which a further booking may have changed
  // it.
  if (const sandbox::Balance ledger = Ledger(); ledger != balance) {
    m_session.Disappoint(fmt::format("expected {} coins and {} gems, but the ledger has {} and {}",
                                     balance.coins, balance.gems, ledger.coins, ledger.gems));
  }
}

}  // namespace lumora::autoplay
