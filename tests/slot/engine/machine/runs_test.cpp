/*
 * Plays whole runs of free spins and respins, from the spin that triggers them or from an enter
 * answer that comes back into one, and checks the order of requests, counters, popups, modes and
 * payments. A run goes on by itself, so its answers are scripted in order beforehand. Free spins
 * gather their wins in the box and pay once at the end, while a respin pays spin by spin. The
 * board shown before free spins is kept in the device's preferences, which lets a later session
 * restore it.
 */
#include <fmt/format.h>

#include "platform/device/preferences.h"
#include "tests/slot/engine/machine_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class GameWithPopups : public SlotMachine {
  Routine OpenFreeGamePopup() override { return Open("free spins"); }
  Routine OpenExtraPopup() override { return Open("more spins"); }
  Routine OpenRespinPopup() override { return Open("respin"); }

  // Notes the popup and then holds the run for a second. The name is taken by value because the
  // coroutine still needs it after the caller's temporary string is gone.
  Routine Open(std::string name) {
    slotHandler.As<ScriptedHandler>()->Note("popup " + name);
    co_await Seconds(1);
  }
};

class RunsTest : public MachineTest {
 protected:
  static constexpr const char* kSavedSymbolsKey = "FREESPIN_LAST_SYMBOL_KEY:7";
  // Symbol 4 lies on the diagonal, cells 0, 4 and 8, which is what a pos of 273 = 1 + 16 + 256
  // names.
  static constexpr const char* kScatters = R"("syms": [4, 0, 1, 2, 4, 3, 1, 2, 4])";

  RunsTest() { AddMachine<GameWithPopups>(); }

  void ScriptFreeSpin(int played, int awarded, const std::string& members = R"("pays": [])") {
    m_handler.Script(fmt::format(R"("freegame": 1, "freeindx": {}, "freespin": {}, {})", played,
                                 awarded, members));
  }
  static std::string Wins(Coins pay) { return R"("pays": [)" + LinePay(0, pay) + "]"; }

  std::vector<std::string> Story() {
    return m_handler.TakeLog(
        {"pay", "earn", "request", "win", "instant", "counter", "mode", "popup"});
  }

  // Goes through the cells in the server's order, so the result can be compared with indexes into
  // syms and extras.
  Cells StickyCells() const {
    Cells cells;
    for (int index = 0; index < m_model.board().CellCount(); ++index) {
      const SymbolCoord cell = m_model.board().FromServerIndex(index);
      if (m_machine->reelController()->GetReel(cell.col).IsStickySymbol(cell.row))
        cells.push_back(index);
    }
    return cells;
  }

  static Preferences& Device() { return Service<Preferences>(); }
};

TEST_F(RunsTest, FreeSpinsWithARetriggerAreCreditedOnceAtTheirEnd) {
  m_machine->extraSymbolType = ResultExtraSymbolAnimationType::SYMBOL;
  EnterAndRest();
  ScriptFreeSpin(0, 2,
                 kScatters + std::string(R"(, "pays": [{"line": -1, "pos": 273, "pay": 60}])"));
  ScriptFreeSpin(1, 2, Wins(20));
  // Three more spins, but only two symbols 6 on the board. The counter climbs by one twice, to 2/3
  // and 2/4, and the full 5 appears with the next spin.
  ScriptFreeSpin(2, 5, R"("syms": [6, 1, 1, 2, 2, 2, 3, 3, 6])");
  ScriptFreeSpin(3, 5);
  ScriptFreeSpin(4, 5);
  ScriptFreeSpin(5, 5, Wins(50));

  m_machine->Spin();
  RunToState(SlotState::ResultState);
  RunFor(1);
  EXPECT_EQ(CellsIn(SymbolState::HIT), (Cells{0, 4, 8}));
  // The board is saved reel by reel, each from the bottom up: reel 0 reads 4, 2, 1 from the top
  // and is stored as 1,2,4.
  EXPECT_EQ(Device().GetString(kSavedSymbolsKey), "1,2,4,2,4,0,4,3,1,");
  RunToRest();

  // Only the trigger is paid for, and the box is set to 0 only there. It then carries on through
  // the run, 60 + 20 + 50 = 130, and that sum is credited once, after the closing popup.
  EXPECT_THAT(Story(), testing::ElementsAreArray({"pay 30",
                                                  "request spin",
                                                  "win 0",
                                                  "win 60",
                                                  "instant 60",  //
                                                  "mode freespin",
                                                  "counter on",
                                                  "counter 0/2",
                                                  "popup free spins",  //
                                                  "counter 1/2",
                                                  "request next",
                                                  "win 80",
                                                  "instant 20",  //
                                                  "counter 2/2",
                                                  "request next",
                                                  "counter 2/3",
                                                  "counter 2/4",
                                                  "popup more spins",  //
                                                  "counter 3/5",
                                                  "request next",
                                                  "counter 4/5",
                                                  "request next",  //
                                                  "counter 5/5",
                                                  "request next",
                                                  "win 130",
                                                  "instant 50",  //
                                                  "popup free spins won 130",
                                                  "popup closed",
                                                  "counter off",
                                                  "counter 0/0",  //
                                                  "earn 130",
                                                  "mode normal"}));
  // 1000 - 30 + 130. The trigger's board is back on the reels, and its saved copy is gone, so it
  // cannot turn up in a later run.
  EXPECT_EQ(m_handler.coins, 1100u);
  EXPECT_EQ(ShownIds(), (Cells{4, 0, 1, 2, 4, 3, 1, 2, 4}));
  EXPECT_FALSE(Device().Has(kSavedSymbolsKey));

  m_handler.Script();
  Play();
  EXPECT_THAT(Story(), ElementsAre("pay 30", "request spin", "win 0", "earn 0"));
}

TEST_F(RunsTest, TheSettingsMoveTheCounterBehindThePopupsAndKeepTheLastSpinOnTheReels) {
  m_machine->activeFreespinHudAfterPopup = true;
  m_machine->extraSymbolType = ResultExtraSymbolAnimationType::SCATTER;
  // Without the saved board the reels keep the last free spin's symbols, and so its winning line
  // can be replayed after the run.
  m_machine->saveBeforeFreespinSymbols = false;
  EnterAndRest();
  ScriptFreeSpin(0, 1, kScatters);
  ScriptFreeSpin(1, 2, kScatters);
  ScriptFreeSpin(2, 2, Wins(20));
  Play();
  EXPECT_THAT(m_handler.TakeLog({"popup", "counter", "mode", "replay"}),
              testing::ElementsAreArray(
                  {"popup free spins", "counter on", "counter 0/1", "mode freespin", "counter 1/1",
                   "popup more spins", "counter 1/2", "counter 2/2", "popup free spins won 20",
                   "popup closed", "counter off", "counter 0/0", "mode normal", "replay 0"}));
  EXPECT_EQ(ShownIds(), (Cells{1, 2, 3, 2, 3, 1, 3, 1, 2}));
}

TEST_F(RunsTest, ComingBackIntoFreeSpinsGoesOnAndRestoresTheSymbolsFromTheDevice) {
  // Stands for what an earlier session left behind. It has to be there before Enter, which goes
  // straight on with spin 4 of 4.
  Device().SetString(kSavedSymbolsKey, "1,2,4,2,4,0,4,3,1,");
  ScriptFreeSpin(4, 4, Wins(20));
  Enter(R"("freegame": 1, "freespin": 4, "freeindx": 3, "totwin": 500)");
  RunToRest();
  EXPECT_THAT(Story(),
              testing::ElementsAreArray({"mode freespin", "counter on", "counter 3/4", "win 500",
                                         "counter 4/4", "request next", "win 520", "instant 20",
                                         "popup free spins won 520", "popup closed", "counter off",
                                         "counter 0/0", "earn 520", "mode normal"}));
  EXPECT_EQ(ShownIds(), (Cells{4, 0, 1, 2, 4, 3, 1, 2, 4}));
  EXPECT_FALSE(Device().Has(kSavedSymbolsKey));
}

TEST_F(RunsTest, SavedSymbolsThatAreUnknownOrMissingAreSkipped) {
  Device().SetString(kSavedSymbolsKey, "6,99,6,5,x");
  ScriptFreeSpin(4, 4);
  Enter(R"("freegame": 1, "freespin": 4, "freeindx": 3, "totwin": 500)");
  RunToRest();
  // Reel 0 reads 6, 99, 6 from the bottom: the unknown 99 leaves the middle cell at the 2 of the
  // last spin. Reel 1 gets only its bottom 5, as "x" is no number and the rest is missing, and
  // reel 2 stays as it was.
  EXPECT_EQ(ShownIds(), (Cells{6, 2, 3, 2, 3, 1, 6, 5, 2}));
  // The run's total of 500 is credited although its last spin won nothing, and coming back costs
  // no bet.
  EXPECT_EQ(m_handler.coins, 1500u);
}

TEST_F(RunsTest, ARespinHoldsItsStickySymbolsAndItsWinUntilItEnds) {
  m_machine->respinType = ResultRespinSymbolsType::STICKY_SYMBOLS;
  // The first two entries, both 9, are skipped: cell 0 gets 5 and cell 5 gets 6.
  m_machine->respinDataStartIndex = 2;
  m_machine->normalRespinMode = "freespin";
  EnterAndRest();
  // The list ends early; the cells that it leaves out are not held.
  m_handler.Script(R"("respin": 1, "extras": [9, 9, 5, 0, 0, 0, 0, 6], )" + Wins(20));
  m_handler.Script(Wins(50));

  m_machine->Spin();
  // Getting past the first result makes the next EndSpinState the respin's own. Its answer brings
  // the usual board, with 1 in cells 0 and 5, but the held 5 and 6 stay.
  RunToState(SlotState::EndResultState);
  RunToState(SlotState::EndSpinState);
  EXPECT_EQ(StickyCells(), (Cells{0, 5}));
  EXPECT_EQ(ShownIds(), (Cells{5, 2, 3, 2, 3, 6, 3, 1, 2}));
  RunToRest();

  EXPECT_THAT(StickyCells(), IsEmpty());
  EXPECT_THAT(Story(),
              testing::ElementsAreArray({"pay 30", "request spin", "win 0", "win 20", "instant 20",
                                         "earn 20", "mode freespin", "popup respin", "request next",
                                         "win 70", "instant 50", "earn 50", "mode normal"}));
  // 1000 - 30 + 20 + 50: the respin itself costs nothing.
  EXPECT_EQ(m_handler.coins, 1040u);
}

TEST_F(RunsTest, ComingBackIntoARespinPlacesTheStickySymbolsOfTheEnterAnswer) {
  m_machine->prevRespinHandleType = ReentryRespinType::STICKY_SYMBOLS;
  // Has no effect on the enter answer, whose list is read from its first entry: the 5 at index 1
  // holds cell 1, not a cell two places earlier.
  m_machine->respinDataStartIndex = 2;
  m_handler.Script(Wins(50));
  Enter(R"("respin_main": 1, "extras": [0, 5, 0, -1, 0, 0, 6, 0, 99])");  // Two are no symbols.
  EXPECT_EQ(StickyCells(), (Cells{1, 6}));
  EXPECT_EQ(ShownIds()[6], kExtra);
  RunToRest();
  EXPECT_THAT(Story(),
              ElementsAre("mode normal", "request next", "win 50", "instant 50", "earn 50"));
  EXPECT_THAT(StickyCells(), IsEmpty());
}

}  // namespace
}  // namespace lumora
