/*
 * Turns whole tall symbols in a result column into their pieces, counting them first and then
 * writing upwards.
 */
#include "slot/kit/board/tall_pieces.h"

namespace lumora {

int WriteTallPieces(ReelStrips& strip, int rows, const TallSymbol& tall) {
  int count = 0;
  int first = -1;
  for (int p = 0; p < rows && p < strip.length(); ++p) {
    if (!tall.isWhole(strip.GetInfo(p).id)) continue;
    if (first < 0) first = p;
    ++count;
  }
  // In four rows, wholes at 0 and 1 take offsets 1 and 0; wholes at 2 and 3 take 3 and 2.
  int offset = first + count - 1;
  for (int p = first; count > 0 && p < first + count; ++p) {
    const int id = strip.GetInfo(p).id;
    if (!tall.isWhole(id)) continue;
    const int piece = tall.pieceOf(id, offset--);
    strip.SetInfo(p, {.id = piece, .originID = piece, .value = 0});
  }
  return count;
}

}  // namespace lumora
