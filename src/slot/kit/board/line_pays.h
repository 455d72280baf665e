#pragma once

#include "slot/engine/model/spin_result.h"

namespace lumora {

// Whether a pay on a payline was multiplied: it pays more than before its multipliers, or names a
// multiplier above 1. Pays that lie on no payline do not count.
bool AnyLinePayMultiplied(const SpinResult& result);

}  // namespace lumora
