#pragma once

#include "sandbox/core/call.h"

namespace lumora::sandbox {

// The "shopBonus" object of an answer.
Json DescribeShopBonus(Call& call);

}  // namespace lumora::sandbox
