#include "platform/scene/object.h"

#include <fmt/core.h>

#include "platform/scene/fault.h"

namespace lumora {
namespace {

void Release(detail::Life* life) {
  if (life && --life->watchers == 0) delete life;
}

}  // namespace

// The accessor's signature ends in "[T = Class]".
void detail::ThrowDeadReference(const char* accessor) {
  std::string_view type = accessor;
  type.remove_prefix(type.rfind("= ") + 2);
  type.remove_suffix(1);
  throw Fault(fmt::format("used a reference to a {} that is not set or was destroyed", type));
}

Object::Object() : m_life(new detail::Life{.object = this, .watchers = 1}) {}

Object::~Object() {
  Expire();
  Release(m_life);
}

Lifetime::Lifetime(const Object* object) : m_life(object ? object->m_life : nullptr) {
  if (m_life) ++m_life->watchers;
}

Lifetime::Lifetime(const Lifetime& other) : m_life(other.m_life) {
  if (m_life) ++m_life->watchers;
}

Lifetime& Lifetime::operator=(Lifetime other) noexcept {
  std::swap(m_life, other.m_life);
  return *this;
}

Lifetime::~Lifetime() { Release(m_life); }

}  // namespace lumora
