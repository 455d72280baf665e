#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/input/input.h"
#include "platform/scene/random.h"
#include "platform/scene/runtime.h"
#include "tests/autoplay/rig/failure.h"
#include "tests/autoplay/rig/house.h"
#include "tests/autoplay/rig/measures.h"
#include "tests/autoplay/rig/popup_watch.h"
#include "tests/autoplay/rig/saboteur.h"

namespace lumora::autoplay {

struct Conditions {
  uint64_t seed = 1;
  int screenWidth = 1334;
  int screenHeight = 750;
  double faultRate = 0;
  std::string shotsFolder;  // Empty for no pictures.
  std::string serverUrl;    // Empty for a sandbox in this process.
  FrameTiming timing = FrameTiming::None;
};

// One run: a device with an empty data folder, the client on it, its server, and their time.
// Whatever steps a frame throws a `Failure` when the client or the sandbox reports a fault.
class Session {
 public:
  // The player looks at the screen some 20 times a second.
  static constexpr double kGlanceSeconds = 0.045;

  // `name` begins the names of its pictures.
  Session(const Conditions& conditions, std::string name);
  ~Session();

  // Starts the client, killing one that runs.
  void Launch(std::optional<int> slotKind = {});
  // Ends the client, which must not report a fault for it.
  void Kill();
  bool IsRunning() const { return m_runtime != nullptr; }

  void Step();
  void Wait(double seconds);
  // False when it still does not hold after `limit` seconds. It is tested at each glance.
  [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, double limit);
  // The same, but it gives up with a `Disappointment` that names `what`.
  void WaitUntil(const std::string& what, const std::function<bool()>& condition, double limit);
  // Adds what is on the screen to the message.
  [[noreturn]] void Disappoint(const std::string& message) const;
  // Steps frames until nothing is left to rasterise, for frames measured from a screen that shows
  // all its pictures. Play runs far ahead of the clock, and the painters run below it: they get
  // the cores between these frames.
  void WaitForPainters();

  // Seconds and frames of all launches together.
  double Now() const { return m_seconds; }
  int64_t Frames() const { return m_frames; }
  int64_t CalendarMs() const;
  void SkipTime(double seconds);

  // Each takes the frames that it needs.
  void PressAt(Vec2 screenPoint);
  void MoveTo(Vec2 screenPoint);
  void Release();
  void TapAt(Vec2 screenPoint);
  void Press(Key key);

  void Shot(const std::string& name);

  // Drops the popups that have closed from what the rig has recorded, for a long run that reads
  // none of them, so that their growth is not counted as the client's.
  void ForgetClosedPopups();

  const Conditions conditions;
  House house;
  Saboteur saboteur;
  PopupWatch popups;
  Measures measures;
  RandomGenerator whim;  // The player's own chance.

 private:
  sandbox::Settings SandboxSettings();
  void FailOnFaults();
  void ShootPopup(double stillFor);

  std::string m_name;
  files::TemporaryFolder m_dataFolder;
  std::string m_lastLoggedError;
  LogCapture m_log;
  std::unique_ptr<Runtime> m_runtime;
  int64_t m_calendarMs;  // While no client runs.
  double m_seconds = 0;
  int64_t m_frames = 0;
  int m_launches = 0;
  int m_shots = 0;
  struct {
    const Showing* showing = nullptr;
    double at = 0;
    int count = 0;
  } m_lastPopupShot;
};

}  // namespace lumora::autoplay
