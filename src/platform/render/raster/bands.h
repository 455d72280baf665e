#pragma once

#include <functional>

namespace lumora {

// Calls `paint(first, end)` for bands of rows that together cover `rows`, each row once. A large
// bitmap is shared among a few threads, so `paint` must write only to its own rows; a small one,
// or one begun while another is being painted, is painted on the calling thread alone.
void PaintInBands(int rows, int pixelsPerRow, const std::function<void(int first, int end)>& paint);

// Lowers the calling thread below the main thread, so that painting ahead of need never takes a
// core that a frame wants. The first call also keeps large blocks of memory apart from the heaps:
// see `KeepLargeBlocksApart`.
void RunBelowTheMainThread();

// A raster is painted on one thread, packed on another and freed there, and is often larger than
// all the rest a frame allocates. Left to itself, the allocator maps a block apart only while it is
// larger than the largest such block freed so far, so after the first large raster it places the
// rest in the heap of the thread that painted them, and keeps the pages when they are freed: each
// painting thread's heap then holds as much as it ever painted at once. This keeps every block of
// `kLargeBlock` bytes or more mapped apart, and given back whole when freed.
void KeepLargeBlocksApart();
inline constexpr int kLargeBlock = 128 * 1024;

}  // namespace lumora
