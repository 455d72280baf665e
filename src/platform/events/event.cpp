#include "platform/events/event.h"

#include <algorithm>

namespace lumora {

void Subscription::Cancel() {
  if (const auto listener = m_listener.lock()) listener->cancelled = true;
}

bool Subscription::IsActive() const {
  const auto listener = m_listener.lock();
  return listener && listener->IsLive();
}

void EventBase::Unsubscribe(const Object* owner) {
  if (!m_listeners) return;
  for (const auto& listener : *m_listeners) {
    if (listener->owner.Get() == owner) listener->cancelled = true;
  }
}

void EventBase::Clear() {
  if (!m_listeners) return;
  for (const auto& listener : *m_listeners) listener->cancelled = true;
  m_listeners.reset();
}

bool EventBase::HasListeners() const {
  return m_listeners && std::any_of(m_listeners->begin(), m_listeners->end(),
                                    [](const auto& listener) { return listener->IsLive(); });
}

Subscription EventBase::Add(std::shared_ptr<detail::Listener> listener) {
  auto listeners = std::make_shared<Listeners>(m_listeners ? *m_listeners : Listeners());
  std::erase_if(*listeners, [](const auto& each) { return !each->IsLive(); });
  listeners->push_back(listener);
  m_listeners = std::move(listeners);
  return Subscription(listener);
}

}  // namespace lumora
