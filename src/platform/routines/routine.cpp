/*
 * Starts and stops routines, and defines what `co_await` does inside them. StartRoutine wraps a
 * routine in a fiber and runs it to its first wait; from then on an awaiter hands the fiber either
 * a wait or, through Call, a child that becomes the new leaf.
 */
#include "platform/routines/routine.h"

#include "platform/base/log.h"
#include "platform/routines/fiber.h"
#include "platform/routines/scheduler.h"
#include "platform/scene/node.h"
#include "platform/scene/service.h"

namespace lumora {

Wait NextFrame() { return {Wait::Kind::Frame}; }
Wait EndOfFrame() { return {Wait::Kind::EndOfFrame}; }
Wait PhysicsStep() { return {Wait::Kind::PhysicsStep}; }
Wait Seconds(float seconds) { return {Wait::Kind::GameTime, seconds}; }
Wait RealSeconds(float seconds) { return {Wait::Kind::RealTime, seconds}; }

Wait Until(std::function<bool()> condition) {
  return {.kind = Wait::Kind::Condition, .condition = std::move(condition)};
}

Wait While(std::function<bool()> condition) {
  return Until([condition = std::move(condition)] { return !condition(); });
}

bool RoutineHandle::IsRunning() const {
  return m_fiber && !m_fiber->hasEnded && !m_fiber->stopRequested && !m_fiber->owner.HasEnded();
}

void RoutineHandle::Stop() {
  // A routine that stops itself still runs on to its next wait or its end.
  if (m_fiber) m_fiber->Stop();
}

RoutineHandle StartRoutine(Object& owner, Routine routine, std::string_view name) {
  const auto* component = dynamic_cast<const Component*>(&owner);
  if (component && !component->GetNode().IsActiveInScene()) {
    LogInfo("a routine was not started on the inactive " + component->GetNode().Path());
    return {};
  }
  const auto fiber = std::make_shared<detail::Fiber>(owner, std::move(routine), name);
  fiber->Run();
  return RoutineHandle(fiber);
}

void StopRoutines(const Object& owner, std::string_view name) {
  Service<Scheduler>().StopWhere([&](const detail::Fiber& fiber) {
    return fiber.owner.Get() == &owner && fiber.name == name;
  });
}

void StopRoutines(const Object& owner) {
  Service<Scheduler>().StopWhere(
      [&](const detail::Fiber& fiber) { return fiber.owner.Get() == &owner; });
}

namespace detail {

// Reached when a child was cut off with its object: the parent resumes and finds neither an
// exception nor a value.
void ThrowMissingResult() { throw Fault("a task's object was destroyed before it had a result"); }

bool Promise::WaitAwaiter::await_ready() const {
  // A condition that already holds costs no frame. Timed waits suspend even for zero seconds.
  return wait.kind == Wait::Kind::Condition && wait.condition();
}

void Promise::WaitAwaiter::await_suspend(std::coroutine_handle<>) {
  waiter.m_fiber->BeginWait(std::move(wait));
}

void Promise::WaitAwaiter::await_resume() const {
  // An error thrown by a condition while the fiber was waiting surfaces here, inside the routine.
  // Taking it out keeps the next wait from throwing it again.
  if (const auto error = std::exchange(waiter.m_fiber->conditionError, {})) {
    std::rethrow_exception(error);
  }
}

Promise::WaitAwaiter Promise::await_transform(const RoutineHandle& routine) {
  const std::shared_ptr<Fiber> other = routine.m_fiber;
  // An empty handle, or a routine that ended without ever waiting, costs one frame.
  if (!other || (other->hasEnded && other->waitCount == 0)) return {*this, NextFrame()};
  if (!other->hasEnded) m_fiber->awaited = other.get();
  // The captured pointer also keeps the fiber alive that `awaited` points to.
  return {*this, Until([other] { return other->hasEnded; })};
}

void Promise::Call(Promise& child) {
  child.m_parent = this;
  child.m_fiber = m_fiber;
  m_fiber->leaf = &child;
  // The child's object has not been checked yet, so the next wait must look at the chain again.
  m_fiber->wholeAtEnds = UINT64_MAX;
}

void Promise::RethrowIfFailed() const {
  if (m_exception) std::rethrow_exception(m_exception);
}

}  // namespace detail
}  // namespace lumora
