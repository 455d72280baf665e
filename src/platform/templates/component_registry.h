#pragma once

#include <memory>
#include <string_view>
#include <typeinfo>

#include "platform/scene/component.h"

namespace lumora {

// A new component of a class that `LUMORA_COMPONENT` has registered; null for any other.
std::unique_ptr<Component> MakeComponent(std::string_view name);
std::unique_ptr<Component> MakeComponent(const std::type_info& type);

}  // namespace lumora
