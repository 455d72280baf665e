#pragma once

#include <string_view>

#include "platform/base/json.h"

namespace lumora {

// Replaces each "${...}" in `text` by its value, with names taken from the object `parameters`. A
// text that is a single "${...}" becomes that value, whatever its type. Throws a
// std::runtime_error.
Json Substitute(std::string_view text, const Json& parameters);

}  // namespace lumora
