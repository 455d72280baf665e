#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/scene/object.h"

namespace lumora {

class Signal;

// A function that belongs to an owner and does nothing once that is destroyed. An empty one does
// nothing either. The function may leave out all of the arguments.
//
//   Callback<int> a{this, [this](int coins) { Show(coins); }};
//   Callback<int> b{this, &Meter::Show};
//   Callback<int> c = [](int) { ... };        // Captures nothing, so it needs no owner.
//   Callback<int> d = signal;                 // Sets a `Signal`.
template <class... Args>
class Callback {
 public:
  Callback() = default;
  Callback(std::nullptr_t) {}

  template <class Owner, class F>
  Callback(Owner* owner, F function) : m_owner(static_cast<const Object*>(owner)) {
    if constexpr (std::is_member_function_pointer_v<F>) {
      Assign([owner, function](auto&&... args) -> decltype(void((owner->*function)(
                                                   std::forward<decltype(args)>(args)...))) {
        (owner->*function)(std::forward<decltype(args)>(args)...);
      });
    } else {
      Assign(std::move(function));
    }
  }

  template <class F>
    requires(std::is_same_v<F, Signal> || std::is_empty_v<F>) &&
            (std::is_invocable_v<F&, Args...> || std::is_invocable_v<F&>)
  Callback(F function) {
    Assign(std::move(function));
  }

  // For a function whose captures keep themselves alive (values, shared pointers, `Ref`s).
  template <class F>
  static Callback Unowned(F function) {
    Callback callback;
    callback.Assign(std::move(function));
    return callback;
  }

  explicit operator bool() const { return m_function && *m_function && !m_owner.HasEnded(); }
  const Object* Owner() const { return m_owner.Get(); }

  void operator()(Args... args) const {
    if (!*this) return;
    // The function may well replace the callback that holds it, so it is kept alive for the call;
    // sharing it makes that, and copying a callback, cost no allocation.
    const auto function = m_function;
    (*function)(std::forward<Args>(args)...);
  }

  // Empties the callback, then calls what it held.
  void CallOnce(Args... args) { std::exchange(*this, {})(std::forward<Args>(args)...); }

 private:
  template <class F>
  void Assign(F function) {
    if constexpr (std::is_invocable_v<F&, Args...>) {
      m_function = std::make_shared<const Function>(std::move(function));
    } else {
      m_function = std::make_shared<const Function>(
          [function = std::move(function)](Args...) mutable { function(); });
    }
  }

  using Function = std::function<void(Args...)>;
  std::shared_ptr<const Function> m_function;
  Lifetime m_owner;
};

}  // namespace lumora
