#pragma once

#include <cstdint>

namespace lumora {

// How many `Object`s exist, in all threads: what a leak makes grow.
int64_t LiveObjectCount();

}  // namespace lumora
