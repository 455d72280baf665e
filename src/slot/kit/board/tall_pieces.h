#pragma once

#include <functional>

#include "slot/engine/reels/reel_strips.h"

namespace lumora {

// A symbol drawn several cells tall, as one piece a cell. The strips and the answers carry the
// whole symbol's id in each of its cells; the reels show its pieces, counted from its top piece
// (offset 0) down. A run of it in a result column that touches an edge of the window is the part
// of the tall symbol that the window shows, the rest of it lying beyond that edge.
struct TallSymbol {
  std::function<bool(int id)> isWhole;             // An id that stands for the tall symbol.
  std::function<int(int id, int offset)> pieceOf;  // The piece of `id` at `offset` from its top.
};

// Writes the pieces over a result column on a strip (positions 0 to `rows` - 1, from the bottom
// row up). With n of those entries whole and the lowest of them at `first`, the entries from
// `first` to `first` + n - 1 that are whole take the pieces at offsets first + n - 1, first + n - 2
// and so on (the lowest the lowest piece) as id and origin, with value 0; the others stay. A
// column of all whole entries shows the whole symbol; a run up from the bottom row hangs below the
// window, one down from the top row above it. Gives n. The strip is written in place: take an
// `OwnCopy` first.
int WriteTallPieces(ReelStrips& strip, int rows, const TallSymbol& tall);

}  // namespace lumora
