#pragma once

#include <vector>

#include "sandbox/core/call.h"

namespace lumora::sandbox {

// The next draw of the lucky ball takes these six numbers instead of chance's.
void SetNextLuckyBallDraw(Call& call, std::vector<int> numbers);

}  // namespace lumora::sandbox
