#include "games/slot18/slot18.h"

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

// The vault waits for a pick for as long as it takes; a stop picks for the player. Afterwards the
// win display counts the pays as the machine's settings say, not as the vault's spin did.
TEST_F(Slot18Test, TheVaultWaitsForAPickOrAStopAndLeavesTheWinSettingsAsTheyWere) {
  Enter(18);
  const ResultHitSymbolsAllType hits = m_machine->hitSymbolsAllType;
  const ResultWincoinsType wins = m_machine->winCoinsType;
  ASSERT_NE(hits, ResultHitSymbolsAllType::ALL);

  SpinTo({W, 1, 2, 4, 8, 1, 2, 4, 8, 16, 2, 4, 8, 16, 32}, R"("extras": [4, 500])");
  RunToState(SlotState::ResultState);
  RunFor(60);
  EXPECT_EQ(m_machine->GetCurrentState(), SlotState::ResultState);
  EXPECT_TRUE(IsPlaying("BonusBgmSFX"));

  m_machine->StopSpin(true);
  RunToState(SlotState::IdleState);
  EXPECT_FALSE(IsPlaying("BonusBgmSFX"));
  EXPECT_EQ(m_machine->hitSymbolsAllType, hits);
  EXPECT_EQ(m_machine->winCoinsType, wins);
}

TEST_F(Slot18Test, ThePopupsAreKeptUnderTheGamesIds) {
  Enter(18);
  ExpectPopupsKeptUntilExit(
      {"Slot18FreespinsPopup", "Slot18FreespinsResultPopup", "Slot18JackpotPopup"});
}

// A payload holds one pick a pair, and the vault has three doors.
TEST_F(Slot18Test, PicksAreWholePairsAndNoMoreThanThree) {
  const std::pair<std::vector<int64_t>, int> cases[] = {
      {{}, 0}, {{3}, 0}, {{3, 500}, 1}, {{3, 500, 4}, 1}, {{4, 1, 4, 2, 4, 3, 4, 4}, 3}};
  for (const auto& [payload, picks] : cases) {
    EXPECT_EQ(Slot18::PicksIn(Extras(payload)), picks) << payload.size();
  }
}

}  // namespace
}  // namespace lumora
