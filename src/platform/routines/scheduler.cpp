#include "platform/routines/scheduler.h"

#include <limits>

#include "platform/routines/fiber.h"
#include "platform/scene/frame_time.h"
#include "platform/scene/live_objects.h"
#include "platform/scene/service.h"

namespace lumora {

using detail::Fiber;

Scheduler::~Scheduler() {
  // As the lists themselves would end: the last turn's first, each from its front.
  for (size_t turn = m_waiting.size(); turn-- > 0;) {
    for (const Entry& entry : m_waiting[turn]) Release(*entry.fiber);
  }
}

bool Scheduler::Entry::IsCurrent() const {
  return fiber->isWaiting && fiber->waitCount == waitCount;
}

void Scheduler::Add(Fiber& waiting) {
  Turn turn = Turn::Frame;
  const Wait::Kind kind = waiting.wait.kind;
  if (kind == Wait::Kind::PhysicsStep) turn = Turn::PhysicsStep;
  if (kind == Wait::Kind::EndOfFrame) turn = Turn::EndOfFrame;
  const bool isTimed = kind == Wait::Kind::GameTime || kind == Wait::Kind::RealTime;
  // A routine that waits again mostly still has the entry of its last wait.
  if (waiting.scheduled++ == 0) waiting.scheduledSelf = waiting.shared_from_this();
  ++m_added[static_cast<size_t>(turn)];
  m_waiting[static_cast<size_t>(turn)].push_back(
      {.fiber = &waiting,
       .waitCount = waiting.waitCount,
       .began = m_began++,
       .dueTime = isTimed ? waiting.dueTime : -std::numeric_limits<double>::infinity(),
       .isRealTime = kind == Wait::Kind::RealTime,
       .aliveAtEnds = waiting.wholeAtEnds});
}

void Scheduler::Resume(Turn turn) {
  // What `Clock` gives, read at once: every turn of every frame starts here.
  const FrameTime& now = Service<FrameTime>();
  const int64_t frame = now.frame;
  const double gameTime = now.time;
  const double realTime = now.realTime;
  // Waits that begin meanwhile are added at the end, and are left for the next turn.
  std::vector<Entry>& waiting = m_waiting[static_cast<size_t>(turn)];
  // What a visit runs may end objects, so the count is read again after each.
  uint64_t ends = EndedObjectCount();
  for (size_t i = 0, count = waiting.size(); i < count; ++i) {
    Entry& entry = waiting[i];
    if (entry.aliveAtEnds == ends && (entry.isRealTime ? realTime : gameTime) < entry.dueTime) {
      continue;
    }
    if (!entry.IsCurrent()) continue;
    // Running may add waits, and move the entry.
    Fiber& fiber = *entry.fiber;
    if (fiber.DropOrphans(entry.aliveAtEnds, ends) && fiber.IsDue(frame, gameTime, realTime)) {
      fiber.Run();
    }
    ends = EndedObjectCount();
  }
  if (turn != Turn::EndOfFrame) return;
  // Nearly every wait that begins leaves the entry of the one before it behind, and a turn passes
  // over those quickly: a list is swept once they could be half of it, not in every frame.
  for (size_t ofTurn = 0; ofTurn < m_waiting.size(); ++ofTurn) {
    if (2 * m_added[ofTurn] < m_waiting[ofTurn].size()) continue;
    Sweep(m_waiting[ofTurn]);
    m_added[ofTurn] = 0;
  }
}

// Keeps the current entries in their order.
void Scheduler::Sweep(std::vector<Entry>& entries) {
  size_t kept = 0;
  for (size_t i = 0, count = entries.size(); i < count; ++i) {
    if (entries[i].IsCurrent()) {
      entries[kept++] = entries[i];
    } else {
      Release(*entries[i].fiber);
    }
  }
  entries.resize(kept);
}

void Scheduler::Release(Fiber& fiber) {
  if (--fiber.scheduled == 0) {
    // The routine may end with it, so it is let go of outside itself.
    const std::shared_ptr<Fiber> last = std::move(fiber.scheduledSelf);
  }
}

// Only a wait for a condition awaits another routine, and such waits are the frame's.
void Scheduler::ResumeWaitersOf(const Fiber& ended) {
  std::vector<Entry>& waiting = m_waiting[static_cast<size_t>(Turn::Frame)];
  for (size_t i = 0, count = waiting.size(); i < count; ++i) {
    Fiber& fiber = *waiting[i].fiber;
    if (fiber.awaited == &ended && waiting[i].IsCurrent() &&
        fiber.DropOrphans(waiting[i].aliveAtEnds, EndedObjectCount())) {
      fiber.Run();
    }
  }
}

void Scheduler::StopWhere(const std::function<bool(const Fiber&)>& matches) {
  for (Fiber* fiber : m_executing) {
    if (matches(*fiber)) fiber->Stop();
  }
  // All turns in the order in which their waits began, those that begin meanwhile too.
  std::array<size_t, 3> next{};
  while (true) {
    std::vector<Entry>* earliest = nullptr;
    size_t* at = nullptr;
    for (size_t turn = 0; turn < m_waiting.size(); ++turn) {
      std::vector<Entry>& waiting = m_waiting[turn];
      if (next[turn] < waiting.size() &&
          (!earliest || waiting[next[turn]].began < (*earliest)[*at].began)) {
        earliest = &waiting;
        at = &next[turn];
      }
    }
    if (!earliest) return;
    const Entry& entry = (*earliest)[(*at)++];
    Fiber& fiber = *entry.fiber;
    if (entry.IsCurrent() && matches(fiber)) fiber.Stop();
  }
}

void Scheduler::StopAll() {
  StopWhere([](const Fiber&) { return true; });
}

}  // namespace lumora
