#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/events/event.h"

namespace lumora {

enum class Notify { OnChange, OnEverySet };

// A value whose subscribers get it at once, and again when it is set.
template <class T, Notify When = Notify::OnChange>
class Observable {
 public:
  Observable() = default;
  explicit Observable(T value) : m_value(std::move(value)) {}

  const T& Get() const { return m_value; }
  void Set(T value) {
    if constexpr (When == Notify::OnChange) {
      if (m_value == value) return;
    }
    m_value = value;
    // A listener that sets it again has told everyone of the newer value, which must be the last
    // that each hears. The count is shared because a listener may also destroy the value.
    if (!m_sets) m_sets = std::make_shared<uint64_t>(0);  // Moved from.
    const uint64_t set = ++*m_sets;
    m_changed.RaiseWhile([sets = m_sets, set] { return *sets == set; }, value);
  }

  template <class Owner, class F>
  Subscription Subscribe(Owner* owner, F function) const {
    return Subscribe({owner, std::move(function)});
  }
  Subscription Subscribe(Callback<const T&> callback) const {
    const Subscription subscription = m_changed.Subscribe(callback);
    callback(T(m_value));
    return subscription;
  }

  // Like `Subscribe`, without the call for the current value.
  template <class Owner, class F>
  Subscription SubscribeToChanges(Owner* owner, F function) const {
    return m_changed.Subscribe(owner, std::move(function));
  }

  // Like `Subscribe`, passing over a value that equals the one before it.
  template <class Owner, class F>
  Subscription SubscribeDistinct(Owner* owner, F function) const {
    const Callback<const T&> callback(owner, std::move(function));
    return Subscribe(owner, [callback, last = std::make_shared<std::optional<T>>()](const T& now) {
      if (*last && **last == now) return;
      *last = now;
      callback(now);
    });
  }

  void Unsubscribe(const Object* owner) const { m_changed.Unsubscribe(owner); }

 private:
  T m_value{};
  std::shared_ptr<uint64_t> m_sets = std::make_shared<uint64_t>(0);
  mutable Event<const T&> m_changed;
};

// Notifies on every set, also of an equal value.
template <class T>
using EagerObservable = Observable<T, Notify::OnEverySet>;

}  // namespace lumora
