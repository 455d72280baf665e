#pragma once

#include <string>
#include <vector>

#include "platform/events/event.h"
#include "platform/scene/argument.h"
#include "platform/templates/field_type.h"

namespace lumora {

// A template's order to call a handler.
struct Binding {
  Ref<Object> target;  // A component, or a node for "SetActive".
  std::string handler;
  Argument argument;  // When empty, the handler gets the event's own.

  void Call(const Argument& eventArgument = {}) const;
};

// The handlers that a template has bound to something.
struct Bindings {
  std::vector<Binding> list;

  void Call(const Argument& eventArgument = {}) const;
};

template <>
struct FieldType<Bindings> {
  static void Read(Bindings& field, const Json& value, const ReadContext& context);
  static void Copy(Bindings& to, const Bindings& from, const Remap& remap);
};

// An event that is also a field, so that templates can bind handlers to it. These run before the
// listeners that code has added, and are given the first argument if it is a number, a text or an
// object.
template <class... Args>
class BoundEvent : public Event<Args...> {
 public:
  void Raise(Args... args) const {
    if (!bindings.list.empty()) bindings.Call(FirstArgument(args...));
    Event<Args...>::Raise(args...);
  }

  Bindings bindings;

 private:
  static Argument FirstArgument() { return {}; }
  template <class T>
  static Argument FirstArgument(T& first, auto&...) {
    if constexpr (std::derived_from<T, Object>) {
      return &first;
    } else if constexpr (std::convertible_to<T, Argument>) {
      return first;
    } else {
      return {};
    }
  }
};

template <class... Args>
struct FieldType<BoundEvent<Args...>> {
  using Field = BoundEvent<Args...>;
  static void Read(Field& field, const Json& value, const ReadContext& context) {
    ReadField(field.bindings, value, context);
  }
  static void Copy(Field& to, const Field& from, const Remap& remap) {
    CopyField(to.bindings, from.bindings, remap);
  }
};

}  // namespace lumora
