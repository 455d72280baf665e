#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/routines/routine.h"

namespace lumora {

// Holds the routines that are under way, in the order in which they began to wait.
class Scheduler {
 public:
  enum class Turn { Frame, PhysicsStep, EndOfFrame };

  void Resume(Turn turn);
  void ResumeWaitersOf(const detail::Fiber& ended);
  void StopWhere(const std::function<bool(const detail::Fiber&)>& matches);
  void StopAll();

  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  void Add(detail::Fiber& waiting);
  void Enter(detail::Fiber& executing) { m_executing.push_back(&executing); }
  void Leave() { m_executing.pop_back(); }

 private:
  // One wait of one routine. It is left behind when the wait ends, and swept out later. While any
  // entry of a routine is left, the routine is kept alive (`Fiber::scheduled`), so that an entry
  // moves as plain data when the lists are swept, as they are at the end of every frame.
  struct Entry {
    static constexpr uint64_t kUnchecked = UINT64_MAX;

    detail::Fiber* fiber;
    uint64_t waitCount;
    uint64_t began;  // Counts the waits, so that those of all turns can be taken in order.
    // A timed wait that is not due, of a routine none of whose objects has ended since it was
    // last looked at, is passed over without a look at the routine: a visit would change nothing.
    double dueTime;  // Minus infinity for a wait that is not timed.
    bool isRealTime;
    uint64_t aliveAtEnds = kUnchecked;
    bool IsCurrent() const;
  };

  static void Sweep(std::vector<Entry>& entries);
  static void Release(detail::Fiber& fiber);

  // Of each turn, in the order in which they began. A wait for another routine is of the frame's.
  std::array<std::vector<Entry>, 3> m_waiting;
  // The entries added to each list since it was last swept.
  std::array<size_t, 3> m_added{};
  uint64_t m_began = 0;
  std::vector<detail::Fiber*> m_executing;
};

}  // namespace lumora
