#pragma once

#include <string_view>

#include "platform/scene/node.h"
#include "platform/templates/field_type.h"

namespace lumora {

// The node itself or the first of its components that is of the type; null when none is.
Object* Select(Node& node, const detail::ReferenceType& type);

// Follows a path from the context's node, or else from the nearest ancestor that has it.
Node& ResolvePath(std::string_view path, const ReadContext& context);

}  // namespace lumora
