#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/routines/routine.h"

namespace lumora {
class Component;
}

namespace lumora::detail {

// A started routine with the chain of children it is waiting for. Only the innermost of them, the
// leaf, ever waits for time or a condition.
struct Fiber : std::enable_shared_from_this<Fiber> {
  Fiber(Object& owner, Routine routine, std::string_view name);

  // Runs to the next wait or to the end.
  void Run();
  void Stop();
  // Takes what `next` holds; the caller's copy is left empty.
  void BeginWait(Wait&& next);
  // Whether the wait is over, given that it is this kind of wait's turn. Only a condition is
  // asked apart; the others are a comparison, made in every turn for every wait.
  bool IsDue(int64_t frame, double gameTime, double realTime) {
    if (wait.kind == Wait::Kind::EndOfFrame || wait.kind == Wait::Kind::PhysicsStep) return true;
    if (frame == waitFrame) return false;
    if (wait.kind == Wait::Kind::GameTime) return gameTime >= dueTime;
    if (wait.kind == Wait::Kind::RealTime) return realTime >= dueTime;
    if (wait.kind == Wait::Kind::Frame) return true;
    return HoldsCondition();
  }
  // Cuts off the children whose objects are gone. False when nothing is left to run.
  // `aliveAtEnds` is the count of ended objects when this wait last found none of its own among
  // them: while it is still the count (`ends`, the count now), the chain needs no looking at.
  bool DropOrphans(uint64_t& aliveAtEnds, uint64_t ends) {
    return ends == aliveAtEnds || DropOrphansSince(aliveAtEnds, ends);
  }

  Lifetime owner;
  std::string name;
  Promise* leaf = nullptr;

  Wait wait;
  uint64_t waitCount = 0;
  // The count of ended objects when the chain was last found whole, or `UINT64_MAX`. A wait that
  // begins takes it over: while the count stays, its first visit need not look at the chain again.
  // A child that joins the chain makes it unknown.
  uint64_t wholeAtEnds = UINT64_MAX;
  int64_t waitFrame = 0;
  double dueTime = 0;
  const Fiber* awaited = nullptr;
  std::exception_ptr conditionError;

  bool isWaiting = false;
  bool isExecuting = false;
  bool stopRequested = false;
  bool hasEnded = false;

  // The scheduler's entries for this routine, which keep it alive through `scheduledSelf`.
  uint32_t scheduled = 0;
  std::shared_ptr<Fiber> scheduledSelf;

 private:
  bool HoldsCondition();
  bool DropOrphansSince(uint64_t& aliveAtEnds, uint64_t ends);
  bool RunLeaf();
  void ReportFailure() const;
  void End();

  std::optional<Routine> m_root;
  Ref<Component> m_component;
};

}  // namespace lumora::detail
