/*
 * Plays scripted spins on small test machines and checks what the result shows, in which order,
 * and for how long. The handler answers each spin from its script and logs popups, lines, counters
 * and pay, and the test machines can add notes of their own to that log. Taking the log uses it
 * up, so a check sees only what came after the one before it. Times are differences of the scene's
 * clock, compared with a tolerance.
 */
#include "slot/app/machines/vesk_slot_machine.h"

#include "platform/scene/clock.h"
#include "tests/slot/engine/machine_test.h"

namespace lumora {
namespace {

using testing::Contains;
using testing::ElementsAre;

class Game : public VeskSlotMachine {
 public:
  void ForbidWinSkip() { m_bUseWinSkip = false; }

 private:
  void PlayWinSFX() override { slotHandler.As<ScriptedHandler>()->Note("sound win"); }
  // The co_return makes this a coroutine that ends at once, so the noted popup takes up no time in
  // the run.
  Routine OpenExtraPopup() override {
    slotHandler.As<ScriptedHandler>()->Note("popup more spins");
    co_return;
  }
};

class GameWithPopupAfterHits : public StepSkipSlotMachine {
 public:
  GameWithPopupAfterHits() : StepSkipSlotMachine(kBriefWinDisplay) {}

 private:
  // A big win still has its line drawn, but its amounts are left to the popup, so neither counter
  // runs for it.
  WinDisplay WinDisplayFor(const SpinResult& result) override {
    return IsBigWin(WinOf(result)) ? WinDisplay::HitsOnly : WinDisplay::Full;
  }
};

class VeskSlotMachineTest : public MachineTest {
 protected:
  void SpinToResult(const std::string& pay) {
    m_handler.Script(R"("pays": [)" + pay + "]");
    m_machine->Spin();
    RunToState(SlotState::EndSpinState);
    // Drops what the spin logged on its way here, so that the checks see only entries from the end
    // of the spin on.
    m_handler.TakeLog();
    RunToState(SlotState::ResultState);
  }

  // How long the result lasts when the player presses stop so many seconds into it.
  double ResultSecondsWithStopAfter(double seconds) {
    SpinToResult(LinePay(0, 50));
    const double start = Clock::Time();
    RunFor(seconds);
    m_machine->StopSpin(true);
    RunToState(SlotState::EndResultState);
    return Clock::Time() - start;
  }

  std::vector<std::string> Amounts() { return m_handler.TakeLog({"win", "instant", "earn"}); }
};

TEST_F(VeskSlotMachineTest, ABigWinIsShownByItsPopupAloneAndPaidWhenThatHasClosed) {
  Game& game = AddMachine<Game>();
  game.winDurationTime = game.winDelayTime = 0.2f;
  EnterAndRest();

  SpinToResult(LinePay(0, 300));
  RunToState(SlotState::EndResultState);

  // The filter also names win, instant and sound, which must not turn up: the exact list proves
  // that no counter ran and no win sound played. The pay comes after the popup has closed.
  EXPECT_THAT(m_handler.TakeLog({"popup", "line", "replay", "win", "instant", "earn", "sound"}),
              ElementsAre("popup big win 300", "line 0", "replay 0", "popup closed", "earn 300",
                          "replay 0"));
}

TEST_F(VeskSlotMachineTest, ABigWinSoundsWhenAMultiplierHasChangedIt) {
  AddMachine<Game>();
  EnterAndRest();
  // A pay of 300 that was 100 before its multiplier, unlike the plain 300 above, which stays
  // silent.
  SpinToResult(LinePay(0, 300, R"("ori": 100)"));
  RunToRest();
  EXPECT_THAT(m_handler.TakeLog(), Contains("sound win"));
}

TEST_F(VeskSlotMachineTest, AForcedStopEndsTheWinDisplayAndCompletesCountersThatStillRun) {
  Game& game = AddMachine<Game>();
  EnterAndRest();

  EXPECT_NEAR(ResultSecondsWithStopAfter(0.1), 0.1, 0.1);
  EXPECT_THAT(Amounts(), ElementsAre("win 50", "instant 50", "instant 50 at once", "win 50 at once",
                                     "earn 50"));
  RunToRest();

  // By 1.4 seconds the counters have reached 50, so the stop cuts the display short but adds no
  // "at once" entries.
  EXPECT_NEAR(ResultSecondsWithStopAfter(1.4), 1.4, 0.1);
  EXPECT_THAT(Amounts(), ElementsAre("win 50", "instant 50", "earn 50"));
  RunToRest();

  // With win skip off, the same early stop changes nothing and the display runs its full 2
  // seconds.
  game.ForbidWinSkip();
  EXPECT_NEAR(ResultSecondsWithStopAfter(0.1), 2, 0.1);
}

TEST_F(VeskSlotMachineTest, AWinWithoutCellsIsShownAtOnce) {
  AddMachine<Game>();
  EnterAndRest();
  SpinToResult(R"({"line": -1, "pay": 40})");
  RunFor(0.2);
  EXPECT_THAT(Amounts(), ElementsAre("win 40", "instant 40", "instant 40 at once", "win 40 at once",
                                     "earn 40"));
}

TEST_F(VeskSlotMachineTest, AddedSpinsAreCountedBeforeTheirPopupAndTheRunEndsOnItsScatters) {
  AddMachine<Game>().extraSymbolType = ResultExtraSymbolAnimationType::SCATTER;
  EnterAndRest();
  // One free spin is won, and the next answer raises the total from 1 to 2, which must show as 1/2
  // before the popup.
  m_handler.Script(
      R"("freegame": 1, "freeindx": 0, "freespin": 1, "syms": [4, 0, 1, 2, 4, 3, 1, 2, 4])");
  m_handler.Script(R"("freegame": 1, "freeindx": 1, "freespin": 2)");
  m_handler.Script(R"("freegame": 1, "freeindx": 2, "freespin": 2)");

  Play();

  EXPECT_THAT(m_handler.TakeLog({"counter", "popup"}),
              ElementsAre("counter on", "counter 0/1", "counter 1/1", "counter 1/2",
                          "popup more spins", "counter 2/2", "popup free spins won 0",
                          "popup closed", "counter off", "counter 0/0"));
  // The places of the three 4s in the first answer's symbols.
  EXPECT_EQ(CellsIn(SymbolState::HIT), (Cells{0, 4, 8}));
}

TEST_F(VeskSlotMachineTest, AGameMayKeepItsDisplayForALeastTimeAndLeaveABigWinToItsPopup) {
  AddMachine<GameWithPopupAfterHits>();
  EnterAndRest();

  // The stop at 0.05 seconds has to wait for the display's least time.
  EXPECT_NEAR(ResultSecondsWithStopAfter(0.05), 0.38, 0.05);
  RunToRest();

  SpinToResult(LinePay(0, 300));
  RunFor(ScriptedHandler::kPopupSeconds + 0.2);
  EXPECT_THAT(m_handler.TakeLog({"line", "win", "instant", "earn"}),
              ElementsAre("line 0", "earn 300"));
}

}  // namespace
}  // namespace lumora
