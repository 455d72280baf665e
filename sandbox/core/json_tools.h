#pragma once

#include "platform/base/json.h"

namespace lumora::sandbox {

// For the counters and ids that the sandbox has stored itself.
inline int IntOf(const Json& value) { return static_cast<int>(value.AsInt()); }

// `object` with the members of `more`, which replace those of the same key.
inline Json Merged(Json object, const Json& more) {
  for (const auto& [key, value] : more.Members()) object.Set(key, value);
  return object;
}

}  // namespace lumora::sandbox
