#include "slot/kit/board/tall_pieces.h"

#include <gmock/gmock.h>

#include <vector>

namespace lumora {
namespace {

constexpr int kPlain = 3;
constexpr int kFiller = 7;

// A strip for a result column given from the bottom row up, with filler above it.
ReelStrips StripOf(const std::vector<int>& column) {
  std::vector<ReelStripsSymbolInfo> entries;
  for (const int id : column) entries.push_back({id, id, 5});
  for (int i = 0; i < 3; ++i) entries.push_back({kFiller, kFiller, 5});
  return {0, 0, std::move(entries)};
}

std::vector<ReelStripsSymbolInfo> EntriesOf(const ReelStrips& strip, int count) {
  std::vector<ReelStripsSymbolInfo> entries;
  for (int i = 0; i < count; ++i) entries.push_back(strip.GetInfo(i));
  return entries;
}

// A wild four cells tall whose pieces double from the top down.
const TallSymbol kDoubling{.isWhole = [](int id) { return id == 1024; },
                           .pieceOf = [](int, int offset) { return 4096 << offset; }};
// Two symbols three cells tall whose pieces count up from the whole symbol's id.
const TallSymbol kAdding{.isWhole = [](int id) { return id == 256 || id == 512; },
                         .pieceOf = [](int id, int offset) { return id + offset; }};

struct Case {
  const char* what;
  const TallSymbol* tall;
  std::vector<int> column;  // From the bottom row up.
  std::vector<int> shown;
  int whole;
};

TEST(TallPiecesTest, RunsTouchingAnEdgeHangBeyondIt) {
  const std::vector<Case> cases = {
      {"a full column", &kDoubling, {1024, 1024, 1024, 1024}, {32768, 16384, 8192, 4096}, 4},
      {"the two bottom rows", &kDoubling, {1024, 1024, 1, 2}, {8192, 4096, 1, 2}, 2},
      {"the two top rows", &kDoubling, {1, 2, 1024, 1024}, {1, 2, 32768, 16384}, 2},
      {"the top row alone", &kDoubling, {1, 2, 1, 1024}, {1, 2, 1, 32768}, 1},
      {"the bottom row alone", &kDoubling, {1024, 1, 2, 1}, {4096, 1, 2, 1}, 1},
      // Two counted from the lowest: the gap takes one place, and the upper one stays whole.
      {"a gap in the run", &kDoubling, {1024, 1, 1024, 2}, {8192, 1, 1024, 2}, 2},
      {"none", &kDoubling, {1, 2, 1, 2}, {1, 2, 1, 2}, 0},
      {"three of three", &kAdding, {512, 512, 512}, {514, 513, 512}, 3},
      {"middle and top", &kAdding, {1, 256, 256}, {1, 258, 257}, 2},
      {"bottom and middle", &kAdding, {256, 256, 1}, {257, 256, 1}, 2},
      {"top only", &kAdding, {1, 2, 256}, {1, 2, 258}, 1},
      {"bottom only", &kAdding, {256, 2, 1}, {256, 2, 1}, 1},
      {"middle only", &kAdding, {1, 512, 2}, {1, 513, 2}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReelStrips strip = StripOf(c.column);
    const int rows = static_cast<int>(c.column.size());
    EXPECT_EQ(WriteTallPieces(strip, rows, *c.tall), c.whole);
    std::vector<int> shown;
    for (const ReelStripsSymbolInfo& entry : EntriesOf(strip, rows)) shown.push_back(entry.id);
    EXPECT_EQ(shown, c.shown);
  }
}

TEST(TallPiecesTest, APieceTakesIdAndOriginWithValueZeroAndTheRestStays) {
  ReelStrips strip = StripOf({kPlain, 1024, 1024, kPlain});
  WriteTallPieces(strip, 4, kDoubling);
  const std::vector<ReelStripsSymbolInfo> entries = EntriesOf(strip, 7);
  EXPECT_EQ(entries[1], (ReelStripsSymbolInfo{16384, 16384, 0}));
  EXPECT_EQ(entries[2], (ReelStripsSymbolInfo{8192, 8192, 0}));
  EXPECT_EQ(entries[0], (ReelStripsSymbolInfo{kPlain, kPlain, 5}));
  EXPECT_EQ(entries[3], (ReelStripsSymbolInfo{kPlain, kPlain, 5}));
  // Beyond the result's rows nothing is read or written, though it may hold the whole id.
  strip.SetInfo(4, {1024, 1024, 5});
  ReelStrips again = StripOf({kPlain, kPlain, kPlain, kPlain});
  again.SetInfo(4, {1024, 1024, 5});
  EXPECT_EQ(WriteTallPieces(again, 4, kDoubling), 0);
  EXPECT_EQ(again.GetInfo(4), (ReelStripsSymbolInfo{1024, 1024, 5}));
}

}  // namespace
}  // namespace lumora
