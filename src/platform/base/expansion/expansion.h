#pragma once

#include <functional>
#include <string>

#include "platform/base/json.h"

namespace lumora {

using SourceReader = std::function<Json(const std::string& name)>;

// The file `name` as plain JSON: with `extends`, `params`, `repeat` and `if` worked out. Throws a
// std::runtime_error that names the file.
Json Expand(const std::string& name, const SourceReader& read);

}  // namespace lumora
