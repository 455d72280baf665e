#include "slot/kit/runs/run_board.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "platform/device/preferences.h"
#include "tests/slot/engine/machine_test.h"

namespace lumora {
namespace {

// A bonus starts on one free spin, keeping the board that it starts on, and ends on a later one,
// putting that board back before the run goes on.
class BonusInRunMachine : public SetsRunBoardAside<SlotMachine> {
 public:
  int bonusStarts = -1, bonusEnds = -1;  // The free spins played.
  std::vector<int> shownAfterBonus;

 protected:
  Routine FreespinCoroutine(SpinResult spinData) override {
    const int played = model->freeSpinCount.Get();
    if (played == bonusStarts) SaveBonusBoard();
    if (played == bonusEnds) {
      LoadSymbols();
      shownAfterBonus = shown::Ids(*this);
      KeepRunBoardAgain();
    }
    co_await Inline(SlotMachine::FreespinCoroutine(std::move(spinData)));
  }
};

class SetsRunBoardAsideTest : public MachineTest {
 protected:
  static constexpr const char* kSavedSymbolsKey = "FREESPIN_LAST_SYMBOL_KEY:7";
  SetsRunBoardAsideTest() : m_game(AddMachine<BonusInRunMachine>()) {}

  void ScriptFreeSpin(int played, const Cells& board) {
    m_handler.Script(fmt::format(R"("freegame": 1, "freeindx": {}, "freespin": 3, "syms": [{}])",
                                 played, fmt::join(board, ",")));
  }

  const Cells kRunBoard{4, 0, 1, 2, 4, 3, 1, 2, 4};
  const Cells kBonusBoard{5, 5, 5, 1, 2, 3, 0, 0, 0};
  BonusInRunMachine& m_game;
};

TEST_F(SetsRunBoardAsideTest, TheRunEndsOnItsBoardAfterABonusPutsItsOwnBack) {
  m_game.bonusStarts = 1;
  m_game.bonusEnds = 2;
  EnterAndRest();
  ScriptFreeSpin(0, kRunBoard);
  ScriptFreeSpin(1, kBonusBoard);
  ScriptFreeSpin(2, Cells{1, 1, 1, 2, 2, 2, 3, 3, 3});
  ScriptFreeSpin(3, Cells{3, 3, 3, 2, 2, 2, 1, 1, 1});
  Play();
  EXPECT_EQ(m_game.shownAfterBonus, kBonusBoard);
  EXPECT_EQ(ShownIds(), kRunBoard);
  EXPECT_FALSE(Service<Preferences>().Has(kSavedSymbolsKey));
}

// Back in a run, the run's board is on the device alone; the bonus sets that aside, and the bonus's
// end, on the run's last spin, comes before the run's.
TEST_F(SetsRunBoardAsideTest, AfterARestartTheRunsBoardIsSetAsideFromTheDevice) {
  Service<Preferences>().SetString(kSavedSymbolsKey, "1,2,4,2,4,0,4,3,1,");
  m_game.bonusStarts = 2;
  m_game.bonusEnds = 3;
  ScriptFreeSpin(2, kBonusBoard);
  ScriptFreeSpin(3, Cells{1, 1, 1, 2, 2, 2, 3, 3, 3});
  Enter(R"("freegame": 1, "freespin": 3, "freeindx": 1)");
  RunToRest();
  EXPECT_EQ(m_game.shownAfterBonus, kBonusBoard);
  EXPECT_EQ(ShownIds(), kRunBoard);
}

}  // namespace
}  // namespace lumora
