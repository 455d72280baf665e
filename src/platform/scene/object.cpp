#include "platform/scene/object.h"

#include <fmt/core.h>

#include <atomic>

#include "platform/scene/fault.h"
#include "platform/scene/live_objects.h"

namespace lumora {
namespace {

// The globals of the platform: a count for finding leaks, which no run reads to decide anything,
// and one of the objects destroyed, which only grows.
std::atomic<int64_t> s_liveCount = 0;
std::atomic<uint64_t> s_endedCount = 0;

}  // namespace

int64_t LiveObjectCount() { return s_liveCount.load(std::memory_order_relaxed); }

uint64_t EndedObjectCount() { return s_endedCount.load(std::memory_order_acquire); }

// The accessor's signature ends in "[T = Class]".
void detail::ThrowDeadReference(const char* accessor) {
  std::string_view type = accessor;
  type.remove_prefix(type.rfind("= ") + 2);
  type.remove_suffix(1);
  throw Fault(fmt::format("used a reference to a {} that is not set or was destroyed", type));
}

Object::Object() : m_life(new detail::Life{.object = this, .watchers = 1}) {
  s_liveCount.fetch_add(1, std::memory_order_relaxed);
}

Object::~Object() {
  s_liveCount.fetch_sub(1, std::memory_order_relaxed);
  Expire();
  s_endedCount.fetch_add(1, std::memory_order_release);
  detail::Release(m_life);
}

}  // namespace lumora
