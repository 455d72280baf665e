/*
 * Runs the machine against a scripted handler and checks how a result is timed, replayed and
 * credited. A test scripts the answers, spins, and drives the clock to a wanted state; the
 * handler's log then gives the order of the displayed and booked steps. TakeLog also empties the
 * log, so each check sees what came after the previous one.
 */
#include "slot/app/machines/custom_vesk_slot.h"

#include <fmt/format.h>

#include "platform/scene/clock.h"
#include "tests/slot/engine/machine_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;

class CustomVeskSlotTest : public MachineTest {
 protected:
  CustomVeskSlotTest() {
    AddMachine<CustomVeskSlot>().winCoinsType = ResultWincoinsType::PAYLINES;
    EnterAndRest();
  }

  void SpinToResult(const std::string& pays, const std::string& more = "") {
    // Extra fields go in after the list of pays, so they must begin with their own comma, as in ",
    // \"jackpot\": 1".
    m_handler.Script(fmt::format(R"("pays": [{}]{})", pays, more));
    m_machine->Spin();
    RunToState(SlotState::EndSpinState);
    // Drops what the spin itself logged, so that a test's log starts with the result.
    m_handler.TakeLog();
    RunToState(SlotState::ResultState);
  }

  double SecondsToEndOfResult() {
    const double start = Clock::Time();
    RunToState(SlotState::EndResultState);
    return Clock::Time() - start;
  }
};

TEST_F(CustomVeskSlotTest, AResultLastsAsLongAsItsCountAndItsPauses) {
  // The sums are the time of the count or popup plus the pause after it: a win of 50 takes 1.4 +
  // 0.25 seconds by hand and 2 + 0.5 in auto spin.
  const struct {
    std::string pays;
    bool autoSpin;
    double seconds;
  } cases[] = {
      {"", false, 0},
      {"", true, 0.5},
      {LinePay(0, 5), false, 0.3 + 0.25},
      {LinePay(0, 50), false, 1.4 + 0.25},
      {LinePay(0, 50), true, 2 + 0.5},
      {LinePay(0, 300), true, ScriptedHandler::kPopupSeconds + 0.8},
  };
  for (const auto& each : cases) {
    m_model.activateAutoSpin.Set(each.autoSpin);
    SpinToResult(each.pays);
    EXPECT_NEAR(SecondsToEndOfResult(), each.seconds, 0.1) << each.pays;
    m_model.activateAutoSpin.Set(false);
    RunToRest();
  }
}

TEST_F(CustomVeskSlotTest, StopEndsTheCountAndThePaysAreReplayedUntilTheNextSpin) {
  SpinToResult(LinePay(0, 100) + "," + LinePay(2, 100));
  RunFor(0.2);
  m_machine->StopSpin(true);
  EXPECT_THAT(m_handler.TakeLog({"line", "win", "earn"}),
              ElementsAre("line 0", "line 2", "win 200", "win 200 at once", "earn 200"));

  // Long enough for three replays, which shows that they start over after the last pay.
  RunFor(6.5);
  EXPECT_THAT(m_handler.TakeLog({"replay"}), ElementsAre("replay 0", "replay 2", "replay 0"));
  m_machine->Spin();
  RunFor(3);
  EXPECT_THAT(m_handler.TakeLog({"replay", "lines"}), ElementsAre("lines cleared"));
}

TEST_F(CustomVeskSlotTest, PaysThatTheDisplayLeavesOutAreCredited) {
  SpinToResult(R"({"line": -1, "pay": 70})");
  RunToRest();
  // No win is shown for the pay without a line, yet its 70 coins are still credited.
  EXPECT_THAT(m_handler.TakeLog({"win", "earn"}), ElementsAre("earn 70"));
}

TEST_F(CustomVeskSlotTest, AJackpotResultOpensNoBigWinPopup) {
  // At 900 this win is above the 300 that opens a popup in the timing test, so the jackpot alone
  // keeps it away.
  SpinToResult(LinePay(0, 900), R"(, "jackpot": 1)");
  RunToRest();
  EXPECT_THAT(m_handler.TakeLog({"popup", "earn"}), ElementsAre("earn 900"));
}

TEST_F(CustomVeskSlotTest, FreeSpinsAreCreditedTogetherAfterTheirPopup) {
  const auto script = [this](int played, int awarded, Coins win) {
    m_handler.Script(fmt::format(R"("freegame": 1, "freeindx": {}, "freespin": {}, "pays": [{}])",
                                 played, awarded, LinePay(0, win)));
  };
  // The second answer raises the awarded spins from 1 to 2, hence "1/1" before "1/2". The wins of
  // 10, 20 and 40 are credited as one sum of 70.
  script(0, 1, 10);
  script(1, 2, 20);
  script(2, 2, 40);

  Play();

  EXPECT_THAT(m_handler.TakeLog({"pay", "counter", "mode", "popup", "earn"}),
              ElementsAre("pay 30", "counter on", "counter 0/1", "mode freespin", "counter 1/1",
                          "counter 1/2", "counter 2/2", "popup free spins won 70", "popup closed",
                          "counter off", "counter 0/0", "mode normal", "earn 70"));
}

}  // namespace
}  // namespace lumora
