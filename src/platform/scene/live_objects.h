#pragma once

#include <cstdint>

namespace lumora {

// How many `Object`s exist, in all threads: what a leak makes grow.
int64_t LiveObjectCount();

// How many `Object`s have been destroyed so far, in all threads. While it stays the same, every
// `Lifetime` reads as it did, so what holds many of them can skip looking at each again. A
// destruction that ends objects ahead of their destructors (a node's components, a component
// destroyed alone) has counted them all by the time it returns.
uint64_t EndedObjectCount();

}  // namespace lumora
