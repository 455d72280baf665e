#include <fmt/format.h>

#include <set>

#include "games/slot09/slot9_popups.h"
#include "slot/kit/board/visible_symbols.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using Slot9Test = GameTest;

TEST_F(Slot9Test, LandedSymbolsStayLitOnlyWhileTheyAddUpToSomething) {
  Enter(9);
  // The reel's own `APPEAR` follows, and leaves the light on; `NORMAL` puts it out.
  std::set<int> litCells;
  m_machine->reelController()->onSlowdownEnd.Subscribe(this, [&] {
    for (const int cell : CellsIn(SymbolState::ETC_1)) litCells.insert(cell);
  });
  const std::pair<Cells, Cells> cases[] = {
      {{2048, 1, 2048, 2, 2048}, {0, 2, 4}},
      {{2048, 2048, 2048, 2048, 2048}, {0, 2, 4}},
      {{1, 1, 2048, 2, 2048}, {}},
      {{2048, 1, 2048, 2, 4}, {}},
      {{256, 1, 2, 4, 256}, {}},
      {{256, 1, 2, 4, 512}, {0, 4}},
  };
  for (const auto& [topRow, lit] : cases) {
    Cells board = topRow;
    board.resize(15, 8);
    SpinTo(board);
    RunToState(SlotState::IdleState);
    for (const int cell : CellsIn(SymbolState::NORMAL)) litCells.erase(cell);
    EXPECT_THAT(std::exchange(litCells, {}), testing::ElementsAreArray(lit))
        << testing::PrintToString(topRow);
  }
}

// A jackpot of n tips is the amount at 9 - n of the answer's list, or the pay's own where the list
// has no such entry. Either way the pay is what is credited.
TEST_F(Slot9Test, AJackpotIsReadFromTheListOfAmountsOrElseFromItsPay) {
  Enter(9);
  Cells fiveTips(15, 8);
  fiveTips[0] = fiveTips[14] = 512;
  fiveTips[7] = 256;
  Cells tenTips(15, 8);
  tenTips[0] = tenTips[6] = tenTips[13] = 1024;
  tenTips[4] = 256;
  const char* const fiveAmounts = R"("progn": 5, "progs": [9000, 8000, 7000, 6000, 5000])";
  const char* const twoAmounts = R"("progn": 2, "progs": [9000, 8000])";
  const struct {
    const Cells& board;
    const char* amounts;
    int bucks;
    Coins amount;  // Shown and credited.
  } cases[] = {
      {fiveTips, fiveAmounts, 5, 5000},    {tenTips, fiveAmounts, 9, 9000},
      {tenTips, twoAmounts, 9, 9000},      {fiveTips, twoAmounts, 5, 700},
      {fiveTips, R"("progn": 0)", 5, 700},
  };
  for (const auto& each : cases) {
    SpinTo(each.board, fmt::format(R"({}, "pays": [{{"line": -1, "pay": {}, "bucks": {}, )"
                                   R"("jackpot": 4}}])",
                                   each.amounts, each.amount, each.bucks));
    RunToState(SlotState::IdleState);
    EXPECT_THAT(m_handler.TakeLog({"popup", "earn"}),
                testing::ElementsAre(fmt::format("popup coins {}", each.amount), "popup closed",
                                     fmt::format("earn {}", each.amount)))
        << each.amounts << " with " << each.bucks << " tips";
  }
}

// The replay that runs under a jackpot's popups is started again as the result ends. The second
// takes the place of the first: the pays come round no faster than after a plain win.
TEST_F(Slot9Test, TheReplayAfterAJackpotRunsAlone) {
  Enter(9);
  Cells plain(15, 8);
  plain[0] = plain[1] = plain[2] = 64;
  Cells withTips = plain;
  withTips[5] = 1024;
  withTips[13] = 512;
  const auto hitsAtRest = [&](const Cells& board, const std::string& pays) {
    SpinTo(board, R"("pays": [{"line": 0, "pos": 7, "pay": 50})" + pays + "]");
    RunToState(SlotState::IdleState);
    int hits = 0;
    const auto symbols = VisibleSymbols(*m_machine->reelController());
    for (const auto& [cell, symbol] : symbols) {
      symbol->OnChageState.Subscribe(this, [&hits](SymbolParam param) {
        if (param.state == SymbolState::HIT) ++hits;
      });
    }
    RunFor(8);
    for (const auto& [cell, symbol] : symbols) symbol->OnChageState.Unsubscribe(this);
    return hits;
  };
  // A pay without cells takes a turn of the replay, as the jackpot's does.
  const int afterAPlainWin = hitsAtRest(plain, R"(, {"line": -1, "pay": 0})");
  EXPECT_GT(afterAPlainWin, 0);
  EXPECT_EQ(hitsAtRest(withTips, R"(, {"line": -1, "pay": 300, "bucks": 5, "jackpot": 4})"),
            afterAPlainWin);
}

struct Reentry {
  int freeSpins;
  const char* mode;
};

class Slot9ReentryTest : public GameTest, public testing::WithParamInterface<Reentry> {};

TEST_P(Slot9ReentryTest, TheTotalOfTheRunTellsItsMode) {
  Enter(9, R"("freegame": 1, "freeindx": 2, "freespin": )" + std::to_string(GetParam().freeSpins));
  EXPECT_EQ(m_model.mode.Get(), GetParam().mode);
}

INSTANTIATE_TEST_SUITE_P(Totals, Slot9ReentryTest,
                         testing::Values(Reentry{28, "freespin-28"}, Reentry{14, "freespin-14"},
                                         Reentry{33, "freespin-9"}),
                         [](const auto& info) { return std::to_string(info.param.freeSpins); });

// The choice of free spins only fades in: its frame plays nothing while it waits.
TEST_F(Slot9Test, TheChoiceOfFreeSpinsRestsWhileItWaits) {
  Enter(9);
  EXPECT_THAT(BodyClipsWhileShowing(ShowNewPopupWith<Slot9_MinigamePopup>(
                  *m_machine, "FreespinsPopup",
                  [](Slot9_MinigamePopup& popup) { popup.Reset(2, [](int) {}, 10); })),
              testing::Each(""));
}

}  // namespace
}  // namespace lumora
