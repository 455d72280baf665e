/*
 * Makes a field option that edits a caller's int in place; its functions hold a reference, so the
 * int must outlive them.
 */
#include "app/core/developer/option_container.h"

#include "framework/json/json_wrapper.h"

namespace lumora {

DebugOption DebugOption::Number(std::string name, int& value) {
  return {.name = std::move(name),
          .read = [&value] { return std::to_string(value); },
          .write = [&value](const std::string& text) { value = JsonWrapper::GetInt(Json(text)); }};
}

}  // namespace lumora
