#pragma once

#include <memory>
#include <optional>

#include "platform/events/callback.h"

namespace lumora {

// Lets a routine wait for a callback. Copies share their state, so it is safe to hand one to
// something that outlives the routine.
//
//   Signal closed;
//   popup.Open(closed);  // Converts to any `Callback`.
//   co_await closed;
class Signal {
 public:
  void Set() const { *m_isSet = true; }
  bool IsSet() const { return *m_isSet; }
  bool keepWaiting() const { return !IsSet(); }
  void operator()() const { Set(); }

 private:
  std::shared_ptr<bool> m_isSet = std::make_shared<bool>(false);
};

// A `Signal` that brings a value.
//
//   Reply<int> choice;
//   popup.Open(choice.Setter());
//   co_await choice;
//   Send(choice.Get());
template <class T>
class Reply {
 public:
  void Set(T value) const { *m_value = std::move(value); }
  bool IsSet() const { return m_value->has_value(); }
  bool keepWaiting() const { return !IsSet(); }
  const T& Get() const { return m_value->value(); }

  // `Argument` is how the callback takes the value, such as `const T&`.
  template <class Argument = T>
  Callback<Argument> Setter() const {
    return Callback<Argument>::Unowned([reply = *this](Argument value) { reply.Set(value); });
  }

 private:
  std::shared_ptr<std::optional<T>> m_value = std::make_shared<std::optional<T>>();
};

}  // namespace lumora
