#include "tests/games/game_test.h"

namespace lumora {
namespace {

constexpr int W = 2048;
constexpr int S = 4096;

using Slot18Test = GameTest;

// Outside free spins diamonds count only on reels in a row from the first; lanterns light anywhere.
TEST_F(Slot18Test, LanternsLightAnywhereAndDiamondsOnlyInARowFromTheFirstReel) {
  Enter(18);
  const std::pair<Cells, Cells> cases[] = {
      {{S, 1, 1, 1, 1, 1, S, 1, 1, 1, 2, 2, S, 2, 2}, {0, 6, 12}},
      {{1, S, 1, 1, 1, 1, 1, S, 1, 1, 2, 2, 2, 2, 2}, {}},
      {{S, 1, 1, W, 1, 1, 1, S, 1, 1, 2, 2, 2, 2, 2}, {0, 3}},
      {{S, S, 1, 1, 1, S, 1, 1, 1, 1, 2, 2, 2, 2, 2}, {0, 1, 5}},
  };
  Cells lit;
  m_machine->reelController()->onSlowdownEnd.Subscribe(this, [&] {
    for (const int cell : CellsIn(SymbolState::ETC_1)) lit.push_back(cell);
  });
  for (const auto& [board, expected] : cases) {
    SpinTo(board);
    RunToState(SlotState::ResultState);
    std::ranges::sort(lit);
    const auto [first, last] = std::ranges::unique(lit);
    lit.erase(first, last);
    EXPECT_EQ(std::exchange(lit, {}), expected);
  }
}

}  // namespace
}  // namespace lumora
