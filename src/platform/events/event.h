#pragma once

#include <memory>
#include <vector>

#include "platform/events/callback.h"
#include "platform/scene/fault.h"

namespace lumora {

namespace detail {
struct Listener {
  Lifetime owner;
  bool cancelled = false;
  bool IsLive() const { return !cancelled && !owner.HasEnded(); }
};
}  // namespace detail

// Ends a subscription early. Dropping the handle does not: a subscription ends with its owner.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(const std::shared_ptr<detail::Listener>& listener) : m_listener(listener) {}
  void Cancel();
  bool IsActive() const;

 private:
  std::weak_ptr<detail::Listener> m_listener;
};

// The part of `Event` that does not depend on its arguments.
class EventBase {
 public:
  // Ends every subscription of `owner`.
  void Unsubscribe(const Object* owner);
  void Clear();
  bool HasListeners() const;

 protected:
  using Listeners = std::vector<std::shared_ptr<detail::Listener>>;

  EventBase() = default;
  EventBase(EventBase&&) = default;
  EventBase& operator=(EventBase&&) = default;
  Subscription Add(std::shared_ptr<detail::Listener> listener);

  // Replaced, never changed, so that a dispatch can hold on to the list it started with.
  std::shared_ptr<const Listeners> m_listeners;
};

// Listeners are called in the order added. One added during a dispatch waits for the next; one
// removed during it is not called. A fault in one listener does not keep the others from running.
template <class... Args>
class Event : public EventBase {
 public:
  template <class Owner, class F>
  Subscription Subscribe(Owner* owner, F function) {
    return Subscribe(Callback<Args...>(owner, std::move(function)));
  }
  Subscription Subscribe(Callback<Args...> callback) {
    if (!callback) return {};
    const Lifetime owner(callback.Owner());
    return Add(std::make_shared<Listener>(detail::Listener{owner}, std::move(callback)));
  }

  void Raise(Args... args) const {
    RaiseWhile([] { return true; }, args...);
  }

  // Like `Raise`, but tells no further listener once `goesOn` is false.
  template <class GoesOn>
  void RaiseWhile(const GoesOn& goesOn, Args... args) const {
    const auto listeners = m_listeners;
    if (!listeners) return;
    for (const auto& listener : *listeners) {
      if (!goesOn()) return;
      if (!listener->IsLive()) continue;
      ContainFaults([&] { static_cast<const Listener&>(*listener).callback(args...); });
    }
  }

 private:
  struct Listener : detail::Listener {
    Callback<Args...> callback;
  };
};

}  // namespace lumora
