#pragma once

#include <ostream>

#include "platform/base/json.h"

namespace lumora {

// Lets a failed expectation show JSON as text.
inline void PrintTo(const Json& json, std::ostream* out) { *out << json.Dump(); }

}  // namespace lumora
