#include "platform/routines/scheduler.h"

#include "platform/routines/fiber.h"
#include "platform/scene/clock.h"

namespace lumora {

using detail::Fiber;

bool Scheduler::Entry::IsCurrent() const {
  return fiber->isWaiting && fiber->waitCount == waitCount;
}

void Scheduler::Add(Fiber& waiting) {
  Turn turn = Turn::Frame;
  if (waiting.wait.kind == Wait::Kind::PhysicsStep) turn = Turn::PhysicsStep;
  if (waiting.wait.kind == Wait::Kind::EndOfFrame) turn = Turn::EndOfFrame;
  m_waiting.push_back({waiting.shared_from_this(), waiting.waitCount, turn});
}

void Scheduler::Resume(Turn turn) {
  const int64_t frame = Clock::Frame();
  const double gameTime = Clock::Time();
  const double realTime = Clock::RealTime();
  // Waits that begin meanwhile are added at the end, and are left for the next turn.
  for (size_t i = 0, count = m_waiting.size(); i < count; ++i) {
    if (m_waiting[i].turn != turn || !m_waiting[i].IsCurrent()) continue;
    Fiber& fiber = *m_waiting[i].fiber;
    if (fiber.DropOrphans() && fiber.IsDue(frame, gameTime, realTime)) fiber.Run();
  }
  if (turn == Turn::EndOfFrame) {
    std::erase_if(m_waiting, [](const Entry& entry) { return !entry.IsCurrent(); });
  }
}

void Scheduler::ResumeWaitersOf(const Fiber& ended) {
  for (size_t i = 0, count = m_waiting.size(); i < count; ++i) {
    Fiber& fiber = *m_waiting[i].fiber;
    if (fiber.awaited == &ended && m_waiting[i].IsCurrent() && fiber.DropOrphans()) fiber.Run();
  }
}

void Scheduler::StopWhere(const std::function<bool(const Fiber&)>& matches) {
  for (Fiber* fiber : m_executing) {
    if (matches(*fiber)) fiber->Stop();
  }
  for (size_t i = 0; i < m_waiting.size(); ++i) {
    if (m_waiting[i].IsCurrent() && matches(*m_waiting[i].fiber)) m_waiting[i].fiber->Stop();
  }
}

void Scheduler::StopAll() {
  StopWhere([](const Fiber&) { return true; });
}

}  // namespace lumora
