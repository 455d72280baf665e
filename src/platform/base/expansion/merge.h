#pragma once

#include "platform/base/json.h"

namespace lumora {

// Lays the members of `changes` over what was inherited, as docs/templates.md says of `extends`
// and `override`. Throws a std::runtime_error.
void MergeInto(Json& inherited, const Json& changes);

}  // namespace lumora
