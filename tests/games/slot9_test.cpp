#include <set>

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

}  // namespace
}  // namespace lumora
