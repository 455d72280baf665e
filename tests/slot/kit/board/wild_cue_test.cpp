/*
 * Lands wilds on known cells, then checks which of them are cued for given paying rows and rules,
 * and that lighting changes those symbols alone. The landing grid counts rows from the top, while
 * hit lists and symbol indices count from the bottom.
 */
#include "slot/kit/board/wild_cue.h"

#include <gmock/gmock.h>

#include "slot/kit/board/landing_cue.h"
#include "tests/slot/engine/board_test.h"

namespace lumora {
namespace {

class WildCueTest : public BoardTest {
 protected:
  using Rows = std::vector<std::vector<int>>;  // By reel, from the bottom.

  // Wilds at the top of reels 0 and 3, at the bottom of reel 1 and in the middle of reel 2.
  void LandWilds() {
    MakeBoard({});
    Grid grid = Plain();
    // Index 0 is the top row, so this wild is read back as row 2; the one at grid[1][2] is read
    // back as row 0.
    grid[0][0] = kWild;
    grid[1][2] = kWild;
    grid[2][1] = kWild;
    grid[3][0] = kWild;
    Play(grid);
  }

  Rows CuedRows(const RowsByReel& hits, const WildCueRule& rule) const {
    const SpinResult result{.hitReelIndexList = hits};
    Rows rows;
    for (const Ref<Reel>& reel : m_reels->Reels()) {
      // Added before the wilds are looked up, so a reel without a cue keeps an empty list and the
      // outer index remains the reel's number.
      rows.emplace_back();
      for (const Ref<Symbol>& wild : WildsToCue(*reel, result, IsId(kWild), rule)) {
        rows.back().push_back(reel->GetSymbolIndex(*wild));
      }
    }
    return rows;
  }
};

TEST_F(WildCueTest, PayingRowsOrElseTheFirstTwoReels) {
  LandWilds();
  const RowsByReel noPays;
  const RowsByReel pays{{2}, {1}, {1}, {}, {}};
  const RowsByReel paysButNotOnReel0{{}, {1}, {1}, {}, {}};
  struct Case {
    const char* name;
    RowsByReel hits;
    WildCueRule rule;
    Rows cued;
  };
  // Reel 1 pays on row 1 but has its wild on row 0, so it lights only when whole reels count. A
  // hit list that ends early still makes the board a paying one, so reel 1 stays dark instead of
  // falling back to the first-reels rule.
  const Case cases[] = {
      {"nothing pays: every wild of the first two reels", noPays, {}, {{2}, {0}, {}, {}, {}}},
      {"the paying rows of each reel", pays, {}, {{2}, {}, {1}, {}, {}}},
      {"a reel without a paying cell lights nothing", paysButNotOnReel0, {}, {{}, {}, {1}, {}, {}}},
      {"on a paying board, every row of every reel",
       pays,
       {.wholeReelOnPayingBoard = true},
       {{2}, {0}, {1}, {2}, {}}},
      {"an unpaid reel looks as on an unpaid board",
       paysButNotOnReel0,
       {.unpaidReelAsUnpaidBoard = true},
       {{2}, {}, {1}, {}, {}}},
      {"a hit list that ends early", RowsByReel{{2}}, {}, {{2}, {}, {}, {}, {}}},
      {"one first reel", noPays, {.firstReels = 1}, {{2}, {}, {}, {}, {}}},
  };
  for (const Case& c : cases) EXPECT_EQ(CuedRows(c.hits, c.rule), c.cued) << c.name;
}

TEST_F(WildCueTest, LightingSetsTheRulesStateOnTheCuedWildsAlone) {
  LandWilds();
  // All three rows of reel 2 pay, yet only its middle cell holds a wild, so one symbol is lit.
  const SpinResult result{.hitReelIndexList = RowsByReel{{}, {}, {0, 1, 2}, {}, {}}};
  std::vector<SymbolState> reel2 = StatesOf(2);
  const std::vector<SymbolState> reel3 = StatesOf(3);
  const std::vector<Ref<Symbol>> lit =
      LightWilds(m_reels->GetReel(2), result, IsId(kWild), {.state = SymbolState::ETC_2});
  ASSERT_EQ(lit.size(), 1u);
  // The middle row, the third from the lowest hidden one.
  reel2[2] = SymbolState::ETC_2;
  EXPECT_EQ(StatesOf(2), reel2);
  EXPECT_EQ(StatesOf(3), reel3);
}

}  // namespace
}  // namespace lumora
