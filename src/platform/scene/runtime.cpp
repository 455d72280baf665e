/*
 * Drives one run of the client: the constructor opens the services and makes the basic ones, Step
 * takes the whole client through a frame, and the destructor takes it all down. The phase events
 * and the posted calls are themselves a service, so they end with the run. Step fixes the order in
 * which input, game logic, physics, routines and drawing see one another's work.
 */
#include "platform/scene/runtime.h"

#include <array>

#include "platform/routines/scheduler.h"
#include "platform/scene/clock.h"
#include "platform/scene/frame_time.h"
#include "platform/scene/life_cycle.h"
#include "platform/scene/random.h"
#include "platform/scene/scene_graph.h"
#include "platform/scene/screen.h"
#include "platform/scene/service_registry.h"

namespace lumora {
namespace {

Runtime* g_current = nullptr;

struct FrameCalls {
  std::array<Event<>, static_cast<size_t>(Phase::Count)> phases;
  std::vector<Callback<>> posted;
};

void RunPosted() {
  // The list is taken out before the first call, so a callback that posts again adds to a fresh
  // list and runs in the next frame, instead of growing the one being walked.
  for (const Callback<>& call : std::exchange(Service<FrameCalls>().posted, {}))
    ContainFaults(call);
}

}  // namespace

Event<>& OnPhase(Phase phase) {
  // `Phase::Count` is only the array's size; passing it makes `at` throw.
  return Service<FrameCalls>().phases.at(static_cast<size_t>(phase));
}

void Post(Callback<> callback) { Service<FrameCalls>().posted.push_back(std::move(callback)); }

Runtime::Runtime(const Options& options) {
  if (g_current) throw Fault("there is a Runtime already");
  g_current = this;
  detail::OpenServices();

  // These come first so that they outlive every other service.
  Service<FrameTime>().calendarAtStartMs = options.calendarStartMs;
  Provide<RandomGenerator>(std::make_unique<RandomGenerator>(options.seed));
  Service<FrameCalls>();
  Service<Scheduler>();
  Service<LifeCycle>();
  Service<SceneGraph>();
  Screen::Resize(options.screenWidth, options.screenHeight);
}

Runtime::~Runtime() {
  Service<LifeCycle>().Quit();
  Service<Scheduler>().StopAll();
  // Calls still waiting are dropped unrun, while the services that their captures may refer to
  // still exist.
  Service<FrameCalls>().posted.clear();
  detail::CloseServices();
  g_current = nullptr;
}

Runtime& Runtime::Current() {
  if (!g_current) throw Fault("there is no Runtime");
  return *g_current;
}

void Runtime::Step(double seconds) {
  FrameTime& time = Service<FrameTime>();
  LifeCycle& components = Service<LifeCycle>();
  Scheduler& routines = Service<Scheduler>();

  time.Advance(seconds);
  OnPhase(Phase::Input).Raise();
  OnPhase(Phase::Network).Raise();
  RunPosted();
  components.RunStarts();
  while (time.TakePhysicsStep()) {
    OnPhase(Phase::Physics).Raise();
    routines.Resume(Scheduler::Turn::PhysicsStep);
  }
  components.RunFrame();
  OnPhase(Phase::Watch).Raise();
  routines.Resume(Scheduler::Turn::Frame);
  // A second pass, so that starts that have become due since the first one run before the late
  // frame.
  components.RunStarts();
  OnPhase(Phase::Tweens).Raise();
  OnPhase(Phase::Animation).Raise();
  components.RunLateFrame();
  OnPhase(Phase::Layout).Raise();
  OnPhase(Phase::Draw).Raise();
  routines.Resume(Scheduler::Turn::EndOfFrame);
  components.RunDestruction();
}

void Runtime::Step() { Step(1.0 / Clock::TargetFrameRate()); }

void Runtime::SetPaused(bool paused) { LifeCycle::SendPause(paused); }
void Runtime::SetFocused(bool focused) { LifeCycle::SendFocus(focused); }

}  // namespace lumora
