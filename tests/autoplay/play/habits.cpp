#include "tests/autoplay/play/habits.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/scene/screen.h"
#include "platform/ui/toggle.h"
#include "tests/autoplay/rig/eyes.h"
#include "tests/autoplay/target.h"

namespace lumora::autoplay {
namespace {

constexpr double kReadingSeconds = 0.8;
// Some texts never stand still, such as a countdown's.
constexpr double kLongestReading = 20;
constexpr double kRetrySeconds = 0.2;
// Games' popups close by themselves at last, which must not hide a button that does nothing.
constexpr int kMostTapsInVain = 10;

// Parts of the names of buttons that lead out of a popup, the best first.
constexpr std::string_view kWaysOut[] = {"Close", "Later", "Cancel", "Collect", "Claim",
                                         "OK",    "Ok",    "Submit", "Back"};
constexpr Vec2 kBesidePopups{0.01f, 0.5f};

bool IsNamed(const Ref<Node>& node, std::string_view part) {
  return node->Name().find(part) != std::string::npos;
}

// As "Choice1" and "Choice2".
bool AreRivals(const Node& a, const Node& b) {
  const auto stem = [](const Node& node) {
    return node.Name().substr(0, node.Name().find_first_of("0123456789"));
  };
  return &a != &b && a.Parent() == b.Parent() && stem(a) == stem(b);
}

// Whether `button`, or a node that holds it, is a rival of `chosen`.
bool IsRivalOf(Ref<Node> button, const Node& chosen) {
  for (Ref<Node> node = std::move(button); node; node = node->Parent()) {
    if (node.Get() == &chosen) return false;
    if (AreRivals(*node, chosen)) return true;
  }
  return false;
}

// It leads out of nothing, and ticked it shares as its popup closes: it is left as it is offered,
// unless the round names it.
bool IsShareBox(const Ref<Node>& node) { return IsNamed(node, "Share") && node->Get<Toggle>(); }

}  // namespace

void Habits::Attend(const Showing& top) {
  if (m_showing != &top) {
    m_showing = &top;
    m_tallies.clear();
    m_lastTap = top.openedAt;
  }
  const double now = m_session.Now();
  if (now < m_nextTry || now - m_lastTap < kReadingSeconds) return;
  m_nextTry = now + kRetrySeconds;

  if (top.role != Showing::Role::Game) return Dismiss(top);
  if (now - top.changedAt >= kReadingSeconds || now - m_lastTap >= kLongestReading)
    PlayThrough(top);
}

void Habits::Prod(Node& machine) {
  if (m_session.Now() < m_nextTry) return;
  m_nextTry = m_session.Now() + kReadingSeconds;
  if (std::exchange(m_showing, nullptr)) m_tallies.clear();
  if (FollowPlan()) return;
  if (const Ref<Node> button = LeastTapped(TappablesBelow(machine))) Tap(*button);
}

bool Habits::FollowPlan() {
  if (plannedTaps.empty()) return false;
  const std::vector<Ref<Node>> candidates = Path(plannedTaps.front()).Find();
  for (const Ref<Node>& node : candidates) {
    if (!TapPointOf(*node)) continue;
    plannedTaps.pop_front();
    m_lastPlanned = node;
    Tap(*node);
    return true;
  }
  // One that is behind the popup on top cannot be waited for.
  return std::ranges::any_of(candidates, [this](const Ref<Node>& node) {
    return !m_showing || node->IsWithin(m_showing->popup->GetNode());
  });
}

Ref<Node> Habits::LeastTapped(std::vector<Ref<Node>> buttons) {
  std::erase_if(buttons, IsShareBox);
  for (const std::string& path : untapped) {
    for (const Ref<Node>& spared : Path(path).Find())
      std::erase_if(buttons,
                    [&spared](const Ref<Node>& button) { return button->IsWithin(*spared); });
  }
  std::vector<Ref<Node>> chosen;
  if (m_lastPlanned) chosen.push_back(m_lastPlanned);
  for (const std::string& name : preferredTaps)
    std::ranges::copy(Path(name).Find(), std::back_inserter(chosen));
  // Sharing is a last resort. The rivals of a planned or preferred tap would undo a choice.
  const auto reluctance = [&](const Ref<Node>& button) {
    const bool isRival = std::ranges::any_of(
        chosen, [&button](const Ref<Node>& node) { return node && IsRivalOf(button, *node); });
    return std::pair(isRival || IsNamed(button, "Share"), m_tallies[button->InstanceId()].taps);
  };
  const auto best = std::ranges::min_element(buttons, {}, reluctance);
  return best == buttons.end() ? nullptr : *best;
}

void Habits::PlayThrough(const Showing& showing) {
  if (FollowPlan()) return;
  const Ref<Node> button = LeastTapped(TappablesBelow(showing.popup->GetNode()));
  if (!button) return;

  if (showing.changedAt > m_lastTap) {
    for (auto& [node, tally] : m_tallies) tally.inVain = 0;
  }
  if (m_tallies[button->InstanceId()].inVain++ == kMostTapsInVain) {
    m_session.Disappoint(
        fmt::format("tapping {} of {} does nothing", button->Name(), showing.name));
  }
  Tap(*button);
}

void Habits::Dismiss(const Showing& showing) {
  std::vector<Ref<Node>> buttons = TappablesBelow(showing.popup->GetNode());
  // A popup that asks through the device's own dialog shows nothing itself.
  if (buttons.empty()) {
    for (const Ref<Node>& dialog : Class("PlainDialog").Find())
      std::ranges::copy(TappablesBelow(*dialog), std::back_inserter(buttons));
  }
  if (showing.role == Showing::Role::Alert) {
    // A notice has no button, and closes itself.
    if (!buttons.empty()) Tap(*buttons.back());
    return;
  }
  for (const std::string_view wayOut : kWaysOut) {
    const auto button =
        std::ranges::find_if(buttons, [&](const auto& node) { return IsNamed(node, wayOut); });
    if (button != buttons.end()) return Tap(**button);
  }
  if (const Ref<Node> button = LeastTapped(std::move(buttons))) return Tap(*button);
  m_session.TapAt(kBesidePopups * Screen::Size());
  m_lastTap = m_session.Now();
}

void Habits::Tap(Node& button) {
  ++m_tallies[button.InstanceId()].taps;
  m_session.TapAt(TapPointOf(button).value());
  m_lastTap = m_session.Now();
}

}  // namespace lumora::autoplay
