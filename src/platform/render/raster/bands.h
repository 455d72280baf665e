#pragma once

#include <functional>

namespace lumora {

// Calls `paint(first, end)` for bands of rows that together cover `rows`, each row once. A large
// bitmap is shared among a few threads, so `paint` must write only to its own rows; a small one,
// or one begun while another is being painted, is painted on the calling thread alone.
void PaintInBands(int rows, int pixelsPerRow, const std::function<void(int first, int end)>& paint);

// Lowers the calling thread below the main thread, so that painting ahead of need never takes a
// core that a frame wants.
void RunBelowTheMainThread();

}  // namespace lumora
