#include "slot/kit/board/visible_symbols.h"

#include "tests/slot/engine/board_test.h"

namespace lumora {
namespace {

class CountInResultTest : public BoardTest {};

// Bits in common count, each reel up to the rows it shows; the reels past the last are left out.
TEST_F(CountInResultTest, CountsTheSharedBitsOnTheFirstReelsOfTheResult) {
  MakeBoard({.columns = 5, .rows = 3});
  SpinResult result;
  result.symbols = {{4, 1, 4}, {1, 1, 1}, {5, 2, 1}, {4, 4, 4}, {4, 4, 4}};
  EXPECT_EQ(CountInResult(result, *m_reels, 0, 4), 2);
  EXPECT_EQ(CountInResult(result, *m_reels, 2, 4), 3);  // 5 has the bit of 4.
  EXPECT_EQ(CountInResult(result, *m_reels, 3, 4 | 2), 7);
  EXPECT_EQ(CountInResult(result, *m_reels, 9, 4), 9);
  EXPECT_EQ(CountInResult(result, *m_reels, -1, 4), 0);
  // A column longer than the rows shown counts its shown rows only.
  result.symbols = {{4, 4, 4, 4}};
  EXPECT_EQ(CountInResult(result, *m_reels, 0, 4), 3);
  EXPECT_EQ(CountInResult(std::nullopt, *m_reels, 4, 4), 0);
}

// A range counts the ids within it, both ends included, whatever their bits; the same reels and
// rows as a mask.
TEST_F(CountInResultTest, ARangeCountsTheIdsBetweenItsEnds) {
  MakeBoard({.columns = 5, .rows = 3});
  SpinResult result;
  result.symbols = {{8, 16, 32}, {7, 33, 0}, {24, 8, 8, 8}, {16, 16, 16}};
  const IdRange ids{.first = 8, .last = 32};
  EXPECT_EQ(CountInResult(result, *m_reels, 0, ids), 3);
  EXPECT_EQ(CountInResult(result, *m_reels, 1, ids), 3);  // 7 and 33 lie outside, 0 too.
  EXPECT_EQ(CountInResult(result, *m_reels, 2, ids),
            6);  // 24 lies within; the fourth entry is not shown.
  EXPECT_EQ(CountInResult(result, *m_reels, 9, ids), 9);  // The fifth reel has no column.
  EXPECT_EQ(CountInResult(std::nullopt, *m_reels, 4, ids), 0);
}

class VisibleSymbolsTest : public BoardTest {};

// A scan from the hidden row below the reel takes as many positions as the reel shows: the
// hidden one and all rows but the top one.
TEST_F(VisibleSymbolsTest, AScanFromTheHiddenRowBelowLeavesTheTopRowOut) {
  MakeBoard({.columns = 5, .rows = 3});
  Play(Plain());
  const Reel& reel = m_reels->GetReel(2);
  ASSERT_GE(reel.extraSymbolCount(), 1);
  const std::vector<SymbolInCell> scanned = VisibleSymbols(reel, {.fromHiddenRowBelow = true});
  ASSERT_EQ(scanned.size(), 3u);
  EXPECT_EQ(scanned[0].cell.row, -1);
  EXPECT_EQ(scanned[0].symbol.Get(),
            &reel.GetSymbolIncludeExtraSymbols(reel.extraSymbolCount() - 1));
  for (int row = 0; row < 2; ++row) {
    EXPECT_EQ(scanned[row + 1].cell.row, row);
    EXPECT_EQ(scanned[row + 1].symbol.Get(), &reel.GetSymbol(row));
  }
}

}  // namespace
}  // namespace lumora
