#pragma once

#include "platform/base/json.h"
#include "platform/scene/object.h"

namespace lumora {

// What a handler is called with: nothing, a plain value or an object.
struct Argument {
  Argument() = default;
  Argument(std::convertible_to<Json> auto plain) : value(std::move(plain)) {}
  Argument(Object* target) : object(target) {}
  template <class T>
  Argument(const Ref<T>& target) : object(target.AsObject()) {}

  bool IsEmpty() const { return value.IsNull() && !object; }

  Json value;
  Ref<Object> object;
};

}  // namespace lumora
