/*
 * Runs one client in a test from launch to kill, along with its device folder, server, clock and
 * input. A frame runs only in Step, which adds the frame's length to the session's seconds,
 * updates the popup watch, throws on a fault and may take a picture; waits, taps and key presses
 * are built from it. The runtime holds the calendar while a client runs and m_calendarMs holds it
 * in between, so time goes on across restarts. The house, the saboteur and the data folder belong
 * to the session and outlive each client, so a relaunched one meets the same server and the same
 * stored files.
 */
#include "tests/autoplay/rig/session.h"

#include <fmt/format.h>

#include <chrono>
#include <thread>

#include "app/core/constants.h"
#include "app/framework/scenes/scene_loader.h"
#include "platform/assets/packed_content.h"
#include "platform/assets/scenes.h"
#include "platform/base/encoding.h"
#include "platform/device/host.h"
#include "platform/device/launch_options.h"
#include "platform/render/atlas.h"
#include "platform/render/screenshot.h"
#include "platform/scene/clock.h"
#include "platform/services/local/local_services.h"
#include "tests/autoplay/rig/eyes.h"

namespace lumora::autoplay {
namespace {

constexpr int64_t kCalendarStartMs = 1'767'268'800'000;  // 2026-01-01, 12:00 UTC.
constexpr int64_t kRestartMs = 2000;

// A popup is shot when it has come to stand or is tapped, and again when it has changed. A pick
// table goes through many stands before its result panel, so a popup gets a dozen shots.
constexpr double kStandsAfter = 0.45;
constexpr int kShotsOfOnePopup = 12;

constexpr auto kPaintersTurn = std::chrono::milliseconds(1);  // Of real time, each time.
constexpr double kPaintingPatience = 600;                     // Seconds of the client's time.

InputFeed& Feed() { return Service<InputFeed>(); }

}  // namespace

// SandboxSettings runs here before the private members exist, so all it may read at once is
// `conditions`, which is declared first; its callbacks touch the rest later. The saboteur and the
// player's whim get different seeds from the one given, so each can be repeated without echoing
// the other.
Session::Session(const Conditions& given, std::string name)
    : conditions(given),
      house(SandboxSettings(), given.serverUrl),
      saboteur(RandomGenerator(given.seed).Next(), given.faultRate,
               FromHex(sandbox::Settings().ivHex).value()),
      measures(given.timing),
      whim(~given.seed),
      m_name(std::move(name)),
      m_log([this](LogLevel level, std::string_view message) {
        if (level == LogLevel::Error) m_lastLoggedError = message;
      }),
      m_calendarMs(house.IsRemote() ? sandbox::SystemTimeMs() : kCalendarStartMs) {
  if (!conditions.shotsFolder.empty()) files::MakeFolder(conditions.shotsFolder);
  // A remote server's ledger is not read, so there every unreadable answer counts for the
  // saboteur.
  if (!house.IsRemote()) saboteur.WatchLedger([this] { return house.Ledger(); });
  // The envelope's keys follow from it. A server that outlasts the run must get a new player.
  if (!house.IsRemote())
    files::Write(m_dataFolder.Path() + "/device-id", fmt::format("{:032x}", conditions.seed));
}

// The client goes first, while the house, saboteur and log that it may still use exist. Faults
// from its end are taken and dropped, because a destructor must not throw.
Session::~Session() {
  m_runtime.reset();
  TakeFaults();
}

sandbox::Settings Session::SandboxSettings() {
  return {.seed = conditions.seed,
          .clock = [this] { return CalendarMs(); },
          .onTrouble =
              [this](std::string_view trouble) {
                // Trouble shares one place with the client's logged errors, and the later of the
                // two is what Disappoint quotes.
                m_lastLoggedError = fmt::format("sandbox: {}", trouble);
              },
          .roundOneIn = 0,
          .sendAheadOneIn = 0};
}

// Each launch gets its own seed, so a restarted client does not repeat its chances: with seed 7
// the first launch has 7 and the second 8. The transport is wrapped anew each time by the same
// saboteur, whose counts therefore go on.
void Session::Launch(std::optional<int> slotKind) {
  Kill();
  m_runtime = std::make_unique<Runtime>(Runtime::Options{.seed = conditions.seed + m_launches++,
                                                         .screenWidth = conditions.screenWidth,
                                                         .screenHeight = conditions.screenHeight,
                                                         .calendarStartMs = m_calendarMs});
  Provide<LaunchOptions>(std::make_unique<LaunchOptions>(
      LaunchOptions{.serverUrl = house.Url(), .slotKind = slotKind}));
  Provide<HttpTransport>(saboteur.Wrap(house.Connect()));
  Provide<Host>(std::make_unique<Host>(m_dataFolder.Path()));
  PackedContent().LoadResources();
  ProvideLocalServices();
  Service<Scenes>().Load(Constants::Scene::LOGIN);
  Step();
}

void Session::Kill() {
  if (!m_runtime) return;
  // Read before the runtime goes, since CalendarMs asks it as long as there is one. A client
  // killed at 12:00:10 is followed by one that starts at 12:00:12.
  m_calendarMs = CalendarMs() + kRestartMs;
  popups.Forget();
  m_runtime.reset();
  // Checked last, so that a fault reported during the client's teardown also fails the run.
  FailOnFaults();
}

void Session::Step() {
  if (!m_runtime) throw Failure("the client has not been launched");
  if (measures.IsOn()) {
    measures.TimeFrame([this] { m_runtime->Step(); });
  } else {
    m_runtime->Step();
  }
  ++m_frames;
  m_seconds += Clock::UnscaledDelta();
  popups.Update(m_seconds);
  FailOnFaults();
  ShootPopup(kStandsAfter);
}

// The message names only the first fault; the others taken with it are dropped.
void Session::FailOnFaults() {
  const std::vector<std::string> faults = TakeFaults();
  if (!faults.empty()) throw Failure("fault: " + faults.front());
}

void Session::Wait(double seconds) {
  for (const double end = m_seconds + seconds; m_seconds < end;) Step();
}

bool Session::RunUntil(const std::function<bool()>& condition, double limit) {
  for (const double end = m_seconds + limit; !condition(); Wait(kGlanceSeconds)) {
    if (m_seconds >= end) return false;
  }
  return true;
}

void Session::WaitUntil(const std::string& what, const std::function<bool()>& condition,
                        double limit) {
  if (!RunUntil(condition, limit)) Disappoint(fmt::format("waited {:g} s for {}", limit, what));
}

void Session::Disappoint(const std::string& message) const {
  std::string text = message;
  if (m_runtime) text += fmt::format("; scene {}", SceneLoader::CurrentSceneName());
  if (const Showing* top = popups.Top()) {
    text += fmt::format("; on top is {} \"{:.200}\"", top->name, TextBelow(top->popup->GetNode()));
  }
  if (!m_lastLoggedError.empty())
    text += fmt::format("; last error logged: {:.300}", m_lastLoggedError);
  throw Disappointment(text);
}

void Session::WaitForPainters() {
  WaitUntil(
      "the pictures on show",
      [] {
        if (!Atlas::IsAnyRasterizing()) return true;
        // The sleep sits in the condition because frames alone pass the client's time without
        // leaving the painters much real time.
        std::this_thread::sleep_for(kPaintersTurn);
        return false;
      },
      kPaintingPatience);
}

int64_t Session::CalendarMs() const {
  return m_runtime ? Calendar::UnixMilliseconds() : m_calendarMs;
}

// The pause around the change makes it look to the client like a return from the background. Now()
// moves on by just the one frame, not by the time skipped.
void Session::SkipTime(double seconds) {
  m_calendarMs = CalendarMs() + static_cast<int64_t>(seconds * 1000);
  if (!m_runtime) return;
  m_runtime->SetPaused(true);
  Calendar::Set(m_calendarMs);
  m_runtime->SetPaused(false);
  Step();
}

void Session::PressAt(Vec2 screenPoint) {
  // Taken before the press, which may close or change the popup.
  ShootPopup(0);
  Feed().MovePointer(screenPoint);
  Feed().PressPointer();
  Step();
}

void Session::MoveTo(Vec2 screenPoint) {
  Feed().MovePointer(screenPoint);
  Step();
}

void Session::Release() {
  Feed().ReleasePointer();
  Step();
}

void Session::TapAt(Vec2 screenPoint) {
  PressAt(screenPoint);
  Release();
}

void Session::Press(Key key) {
  Feed().PressKey(key);
  Step();
  Feed().ReleaseKey(key);
  Step();
}

void Session::Shot(const std::string& name) {
  if (conditions.shotsFolder.empty() || !m_runtime) return;
  SaveScreenshot(
      fmt::format("{}/{}-{:03}-{}.png", conditions.shotsFolder, m_name, ++m_shots, name));
}

void Session::ForgetClosedPopups() {
  // A popup that has closed is never on top again, and its place may be taken by a new one.
  if (m_lastPopupShot.showing && !m_lastPopupShot.showing->isOpen) m_lastPopupShot = {};
  popups.ForgetClosed();
}

void Session::ShootPopup(double stillFor) {
  if (conditions.shotsFolder.empty()) return;
  const Showing* top = popups.Top();
  if (!top || top->texts.empty() || m_seconds - top->changedAt < stillFor) return;
  auto& last = m_lastPopupShot;
  if (top != last.showing) last = {top};
  // One shot serves for one change: after a change at 10.0 s and a shot at 10.45 s, nothing more
  // is taken until changedAt passes 10.45.
  if (last.at > top->changedAt || last.count == kShotsOfOnePopup) return;
  last.at = m_seconds;
  ++last.count;
  Shot(top->name);
}

}  // namespace lumora::autoplay
