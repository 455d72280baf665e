#pragma once

#include <string_view>

#include "sandbox/sandbox.h"

namespace lumora::sandbox {

inline constexpr std::string_view kBackstagePath = "backstage";

// For a test in another process, about the player who logged in last. The answer is
// {"coins", "gems", "round"}; the last is the `DealtRound`, or null. A form with "kind" and "deal"
// first orders that round.
Response ServeBackstage(Sandbox& sandbox, const Request& request);

}  // namespace lumora::sandbox
