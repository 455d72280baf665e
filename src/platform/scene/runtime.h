#pragma once

#include <cstdint>
#include <optional>

#include "platform/events/event.h"
#include "platform/scene/service.h"

namespace lumora {

// The parts of a frame, in order.
enum class Phase {
  Input,
  Network,  // Followed by the posted calls and the `OnStart` calls.
  Physics,  // Once for each `Clock::kPhysicsStep` of game time: not at all, or several times.
  Watch,    // Comes after the `OnFrame` calls, and is followed by the routines that are due.
  Tweens,
  Animation,  // Followed by the `OnLateFrame` calls.
  Layout,
  Draw,  // Followed by the routines that wait for the end of the frame, and by destruction.
  Count,
};

// Raised in every frame; this is how a system of the platform gets its turn.
Event<>& OnPhase(Phase phase);

// Calls `callback` early in the next frame.
void Post(Callback<> callback);

// One run of the client: its nodes, services and time. There is one at a time.
class Runtime {
 public:
  struct Options {
    uint64_t seed = 1;
    int screenWidth = 1334;
    int screenHeight = 750;
    // Unix milliseconds at which the calendar starts, to move with the frames from there.
    // None: the calendar is the system's.
    std::optional<int64_t> calendarStartMs;
  };

  explicit Runtime(const Options& options);
  // Sends `OnAppQuit`, destroys every node and ends the services.
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();

  // Runs a frame that took `seconds` of real time.
  void Step(double seconds);
  // Runs a frame of the length that the target frame rate gives.
  void Step();

  void SetPaused(bool paused);    // Sends `OnAppPause`.
  void SetFocused(bool focused);  // Sends `OnAppFocus`.

  // Asks whoever steps the frames to stop.
  void RequestQuit() { m_quitRequested = true; }
  bool IsQuitRequested() const { return m_quitRequested; }

 private:
  bool m_quitRequested = false;
};

}  // namespace lumora
