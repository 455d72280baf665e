#include "platform/routines/fiber.h"

#include <fmt/core.h>

#include "platform/routines/scheduler.h"
#include "platform/scene/frame_time.h"
#include "platform/scene/live_objects.h"
#include "platform/scene/node.h"
#include "platform/scene/service.h"
#include "platform/scene/type_name.h"

namespace lumora::detail {
namespace {

// Sixty steps of 1/60 s make a second, however they were rounded.
constexpr double kTimeTolerance = 1e-5;

}  // namespace

Fiber::Fiber(Object& routineOwner, Routine routine, std::string_view routineName)
    : owner(&routineOwner),
      name(routineName),
      leaf(routine.m_promise),
      m_root(std::move(routine)),
      m_component(dynamic_cast<Component*>(&routineOwner)) {
  leaf->m_fiber = this;
  if (m_component) ++m_component->m_routineCount;
}

// Whoever runs a routine holds it: the starter its handle, the scheduler its entry, which is let
// go of only when the lists are swept, after a turn.
void Fiber::Run() {
  Scheduler& scheduler = Service<Scheduler>();
  isWaiting = false;
  awaited = nullptr;

  isExecuting = true;
  scheduler.Enter(*this);
  while (RunLeaf()) {
  }
  scheduler.Leave();
  isExecuting = false;

  if (isWaiting) {
    if (stopRequested) End();
    return;
  }
  ReportFailure();
  End();
  scheduler.ResumeWaitersOf(*this);
}

// True when the chain has a new leaf that goes on at once.
bool Fiber::RunLeaf() {
  Promise& running = *leaf;
  running.m_handle.resume();
  if (isWaiting) return false;
  if (leaf != &running) return true;
  if (!running.m_parent) return false;

  leaf = running.m_parent;
  if (running.m_hasWaited || running.m_inline || running.m_exception) return true;
  BeginWait(NextFrame());
  return false;
}

void Fiber::BeginWait(Wait&& next) {
  wait.kind = next.kind;
  wait.seconds = next.seconds;
  // Most waits are for time and have no condition to hand over, nor one to let go of.
  if (next.condition || wait.condition) wait.condition = std::move(next.condition);
  // What `Clock` gives, read at once, as every routine waits in every frame.
  const FrameTime& now = Service<FrameTime>();
  waitFrame = now.frame;
  dueTime =
      (wait.kind == Wait::Kind::RealTime ? now.realTime : now.time) + wait.seconds - kTimeTolerance;
  isWaiting = true;
  ++waitCount;
  for (Promise* routine = leaf; routine; routine = routine->m_parent) routine->m_hasWaited = true;
  Service<Scheduler>().Add(*this);
}

bool Fiber::HoldsCondition() {
  // The condition may stop this very routine, whose frame it lives in.
  isExecuting = true;
  bool holds = true;
  try {
    holds = wait.condition();
  } catch (...) {
    conditionError = std::current_exception();
  }
  isExecuting = false;
  if (stopRequested) End();
  return holds && !hasEnded;
}

bool Fiber::DropOrphansSince(uint64_t& aliveAtEnds, uint64_t ends) {
  Promise* orphan = nullptr;
  for (Promise* routine = leaf; routine; routine = routine->m_parent) {
    if (routine->m_self.HasEnded()) orphan = routine;
  }
  if (owner.HasEnded() || (orphan && !orphan->m_parent)) {
    End();
    return false;
  }
  if (orphan) {
    leaf = orphan->m_parent;
    wait = NextFrame();
    awaited = nullptr;
  } else {
    aliveAtEnds = ends;
    wholeAtEnds = ends;
  }
  return true;
}

void Fiber::Stop() {
  stopRequested = true;
  if (!isExecuting) End();
}

void Fiber::End() {
  if (std::exchange(hasEnded, true)) return;
  const std::shared_ptr<Fiber> keepAlive = shared_from_this();
  if (m_component) --m_component->m_routineCount;
  isWaiting = false;
  leaf = nullptr;
  wait = {};
  m_root.reset();
}

void Fiber::ReportFailure() const {
  try {
    leaf->RethrowIfFailed();
  } catch (const std::exception& exception) {
    const Object* object = owner.Get();
    ReportFault(fmt::format("a routine of {}{}: {}", object ? TypeName(typeid(*object)) : "nobody",
                            m_component ? " on " + m_component->GetNode().Path() : "",
                            exception.what()));
  } catch (...) {
    ReportCurrentException();
  }
}

}  // namespace lumora::detail
