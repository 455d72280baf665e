/*
 * Plays a slot machine by looking at it again and again and acting on what is there. Play repeats
 * Glance until the machine has been quiet for a short stretch; a glance deals with the popup on
 * top or, without one, urges on a busy machine. Enter and Spin bring the machine to the point
 * where Play takes over, with their own loops for greetings and unheard taps. The time of the last
 * change of state is shared by Play's limit, the prodding and the result picture.
 */
#include "tests/autoplay/play/seat.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/core/popups/lm_popup_manager.h"
#include "platform/base/enum_names.h"
#include "slot/app/controls/slot_spin_button_ui.h"
#include "slot/app/scene/slot_scene.h"
#include "slot/engine/machine/slot_machine.h"
#include "tests/autoplay/play/win_box.h"
#include "tests/autoplay/rig/eyes.h"
#include "tests/support/shown_scene.h"

namespace lumora::autoplay {
namespace {

// Rest must last this long without a break, so that a short gap between two states or popups does
// not end the play.
constexpr double kRestSeconds = 0.2;
constexpr double kLongestEntry = 120;
// Runs anew with each change of state, so a long run may go on as long as it moves. The next limit
// covers the whole play.
constexpr double kLongestState = 300;
constexpr double kLongestRun = 3600;
constexpr double kProdAfter = 2;
constexpr double kShootResultAfter = 0.9;
constexpr int kFidgetOneIn = 6;
// A tap that starts nothing, such as one while a game's entry intro still plays, is made again
// this long after it, for at most `kLongestIgnoredTaps` from the first.
constexpr double kTapAgainAfter = 0.5;
constexpr double kLongestIgnoredTaps = 4;

// Null unless the slot scene is shown, so callers test it before use.
Ref<SlotMachine> Machine() {
  return IsSceneShown(Constants::Scene::SLOT) ? SlotScene::currentSlotMachine() : nullptr;
}

// The idle state alone is not enough: between the spins of a run or of auto spin the machine can
// be idle and still go on by itself.
bool IsBusy(const SlotMachine& machine) {
  return machine.GetCurrentState() != SlotState::IdleState || machine.model->HasUnfinishedRun() ||
         machine.model->activateAutoSpin.Get();
}

bool IsEntering() { return Machine() && Machine()->GetCurrentState() == SlotState::EnterState; }

// A game's popup then belongs to the run or choice that was left. Otherwise it is an intro.
bool IsResuming() {
  return Seat::IsInRun() ||
         (Machine() && Machine()->model->freeGame.Get() != BaseSlotModel::FreegameType::NONE);
}

// The slot scene must be current, so callers check Machine() first. Nothing is returned for a
// button that is missing or inactive.
std::optional<Vec2> PointOfButton(const char* path) {
  const auto buttons = SlotScene::Current()->GetNode().GetInChildren<SlotSpinButtonUI>();
  const Ref<Node> button = buttons ? buttons->GetNode().Find(path) : nullptr;
  return button && button->IsActiveInScene() ? TapPointOf(*button) : std::nullopt;
}

}  // namespace

int Seat::Kind() { return Machine() ? Machine()->model->kind() : 0; }

bool Seat::IsInRun() { return Machine() && Machine()->model->HasUnfinishedRun(); }

bool Seat::AwaitsAnswer() { return SlotScene::waitingServerResponse(); }

// Also false when no game is shown, so Play does not take a lost scene for rest.
bool Seat::IsAtRest() const {
  const Ref<SlotMachine> machine = Machine();
  return machine && !IsBusy(*machine) && !m_session.popups.Top() && !IsPopupComing();
}

std::string Seat::Describe() {
  const Ref<SlotMachine> machine = Machine();
  if (!machine) return "no game is shown";
  return fmt::format("the machine is in {}{}{}", EnumName(machine->GetCurrentState()),
                     IsInRun() ? " of a run" : "", AwaitsAnswer() ? ", and awaits an answer" : "");
}

void Seat::Enter(int kind) {
  m_session.Launch(kind);
  const double end = m_session.Now() + kLongestEntry;
  for (double calmSince = m_session.Now(); m_session.Now() - calmSince < kRestSeconds;) {
    const Showing* top = m_session.popups.Top();
    // With a run to resume, a game's popup is no greeting: it is left open for Play, and Enter may
    // return with it on top. Without one it is an intro and is attended to here.
    const bool isGreeted =
        top ? top->role != Showing::Role::Game || !IsResuming() : IsPopupComing() || IsEntering();
    // Calm counts only in the right game with nothing to greet; otherwise the 0.2 s start again.
    if (Kind() != kind || isGreeted) calmSince = m_session.Now();
    if (top && isGreeted) habits.Attend(*top);
    m_session.Wait(Session::kGlanceSeconds);
    if (m_session.Now() > end)
      m_session.Disappoint(fmt::format("waited {} s to enter game {}", kLongestEntry, kind));
  }
}

void Seat::Spin() {
  const double firstTap = m_session.Now();
  for (;;) {
    std::optional<Vec2> point;
    // The condition also stores the point it found, so the point is set once the wait succeeds.
    m_session.WaitUntil(
        "the spin button", [&] { return Machine() && (point = PointOfButton("Spin")); },
        kLongestEntry);
    m_session.TapAt(*point);
    const double tapped = m_session.Now();
    // As a player does: where the machine stays as it was, with its spin button ready, the tap
    // went unheard.
    const auto isUnheard = [this] {
      // Any sign of life counts as heard, be it a state, turning reels, a request or a popup. A
      // second tap on a machine that has started could act on the running spin.
      const Ref<SlotMachine> machine = Machine();
      return machine && !IsBusy(*machine) &&
             !(machine->reelController() && machine->reelController()->IsSpin()) &&
             !AwaitsAnswer() && !m_session.popups.Top() && !IsPopupComing() &&
             PointOfButton("Spin");
    };
    while (isUnheard() && m_session.Now() - tapped < kTapAgainAfter) {
      m_session.Wait(Session::kGlanceSeconds);
    }
    // Giving up is silent here; the caller finds out from the machine or from the house's last
    // round.
    if (!isUnheard() || m_session.Now() - firstTap > kLongestIgnoredTaps) return;
  }
}

// The checks come before each Glance, so `isEnough` and StopAt end the play with the popup on top
// still untouched.
bool Seat::Play(const std::function<bool()>& isEnough) {
  // The state's clock starts afresh, so that time spent in it before this call does not count
  // towards the limit.
  const double start = m_stateSince = m_session.Now();
  for (double restSince = start; m_session.Now() - restSince < kRestSeconds; Glance()) {
    if (isEnough && isEnough()) return false;
    const Showing* top = m_session.popups.Top();
    if (top && top->role != Showing::Role::Game && visitors == Visitors::StopAt) return false;
    if (top && top->role == Showing::Role::Alert && visitors == Visitors::Close &&
        !IsDealtSight(*top)) {
      m_session.Disappoint("an alert interrupted the game");
    }

    const double now = m_session.Now();
    // If the machine rests from 10.0 s but a popup opens at 10.1 s, the 0.2 s are counted again
    // from when it has closed.
    if (!IsAtRest()) restSince = now;
    if (now - m_stateSince > kLongestState || now - start > kLongestRun) {
      m_session.Disappoint(
          fmt::format("waited {:.0f} s for the machine to rest; {}", now - start, Describe()));
    }
  }
  return true;
}

bool Seat::IsDealtSight(const Showing& showing) const {
  const std::optional<sandbox::DealtRound> round = m_session.house.LastRound();
  return round && std::ranges::any_of(round->sights, [&](const sandbox::Sight& sight) {
           return sight.popup == showing.name;
         });
}

void Seat::Glance() {
  const Ref<SlotMachine> machine = Machine();
  // No machine counts as state -1, so entering or leaving the game is a change like any other.
  const int state = machine ? static_cast<int>(machine->GetCurrentState()) : -1;
  if (std::exchange(m_state, state) != state) {
    m_stateSince = m_session.Now();
    m_hasShotState = false;
  }

  if (const Showing* top = m_session.popups.Top()) {
    if (readsWinBox && top->role != Showing::Role::Application && !top->texts.empty()) {
      std::string text = ReadWinBox();
      const auto before = winBoxBehind.find(top);
      // The first reading never counts as counting. After \"120\" a reading of \"150\" does, and a
      // second \"150\" does not. The comparison has to come before the text is moved into the map.
      const bool counting = before != winBoxBehind.end() && before->second.text != text;
      winBoxBehind[top] = {.text = std::move(text), .counting = counting};
    }
    habits.Attend(*top);
  } else if (machine && IsBusy(*machine)) {
    ShootResult();
    // Prodding waits until a state has lasted 2 s, so that states which pass by themselves are
    // left alone.
    if (m_session.Now() - m_stateSince > kProdAfter) habits.Prod(machine->GetNode());
  }
  if (isHasty) Fidget();
  m_session.Wait(Session::kGlanceSeconds);
}

void Seat::Fidget() {
  // At rest, Space would start another spin. In a popup it could make a choice.
  const Ref<SlotMachine> machine = Machine();
  if (!machine || !IsBusy(*machine) || m_session.whim.Range(0, kFidgetOneIn) != 0) return;
  if (m_session.whim.Range(0, 2) == 0) {
    // Space is held back just while a popup is open with taps still planned, as it could choose in
    // their place.
    if (habits.plannedTaps.empty() || !m_session.popups.Top()) m_session.Press(Key::Space);
  } else if (const std::optional<Vec2> point = PointOfButton("Stop")) {
    m_session.TapAt(*point);
  }
}

void Seat::ShootResult() {
  const auto state = static_cast<SlotState>(m_state);
  if (m_hasShotState || m_session.Now() - m_stateSince < kShootResultAfter) return;
  // Set whatever the state is, so the decision falls once per state; Glance clears it at the next
  // change.
  m_hasShotState = true;
  if (state == SlotState::ResultState) m_session.Shot("result");
}

}  // namespace lumora::autoplay
