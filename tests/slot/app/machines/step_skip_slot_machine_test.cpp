#include "slot/app/machines/step_skip_slot_machine.h"

#include <fmt/format.h>

#include "platform/scene/clock.h"
#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/engine/paylines/paylines_interface.h"
#include "tests/slot/engine/machine_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Longer displays for larger wins: above 50 line bets, 2 and 5 total bets.
class TieredGame : public StepSkipSlotMachine {
 public:
  TieredGame() : StepSkipSlotMachine(kBriefWinDisplay, WinDisplay::HitsOnly) {}

 private:
  static constexpr float kSeconds[] = {2.0f, 3.5f, 4.2f, 5.0f};

  WinTiming WinTimingFor() const override {
    const Coins lineBet = model->lineBet.Get();
    const Coins totalBet = model->totalBet.Get();
    const Coins thresholds[] = {50 * lineBet, 2 * totalBet, 5 * totalBet};
    const Coins win = m_CurrentSpinResult ? m_CurrentSpinResult->totalWinCoin : 0;
    const float seconds = kSeconds[WinTierOf(win, thresholds)];
    return {.countUp = seconds - winDelayTime, .hold = seconds, .sound = seconds};
  }
};

// The line win of a jackpot spin comes first, less the jackpot, which this game takes to be the
// pay of line 1, if any.
class JackpotGame : public StepSkipSlotMachine {
 public:
  JackpotGame() : StepSkipSlotMachine(kBriefWinDisplay) {}

 protected:
  Routine ResultState() override {
    const SpinResult result = BeginResult();
    Coins jackpot = 0;
    for (const PaylineHitInfo& pay : result.paylineHitDataList) {
      if (pay.line == 1) jackpot = pay.pay;
    }
    co_await Inline(ShowLineWinBeforeJackpot(result, jackpot, symbolAnimationTime,
                                             /*replayBehindBigWin=*/true));
    co_await Inline(EndResult(result, result.totalWinCoin));
  }
};

// A multiplied win in two reports.
class TwoStageGame : public VeskSlotMachine {
 protected:
  Routine ResultState() override {
    const SpinResult result = BeginResult();
    co_await Inline(HitSymbolsAndDrawPaylinesCoroutine(result));
    co_await Inline(EndResult(result, result.totalWinCoin));
  }
  Routine HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) override {
    PrepareSkipHitAllSymbols();
    ShowHits(spinData);
    ReportTwoStageWin(CalcTwoStageWin(
        spinData, {.winCoinsType = winCoinsType,
                   .beforeMultipliers = multiplyType != ResultMultiplyAnimationType::NONE,
                   .runTotal = RunTotal()}));
    co_await Inline(HoldStep());
    DoSkipHitAllSymbols();
  }
};

// Shows the jackpot's coins beside the spin's win.
class JackpotCoinGame : public StepSkipSlotMachine {
 public:
  JackpotCoinGame() : StepSkipSlotMachine(kBriefWinDisplay) { m_addsJackpotCoin = true; }
  using StepSkipSlotMachine::WinAmountsOf;
};

// Draws every paying line on a second drawer too, which notes "all 0" for line 0.
class AllLinesDrawn : public Component, public IPaylines {
 public:
  explicit AllLinesDrawn(ScriptedHandler& log) : m_log(log) {}
  void Init(ReelController&, const PaylineList&) override { m_log->Note("all lines ready"); }
  void Draw(int lineIndex, int, bool) override { m_log->Note(fmt::format("all {}", lineIndex)); }
  void Clear() override { m_log->Note("all cleared"); }

 private:
  Ref<ScriptedHandler> m_log;
};

class AllLinesGame : public StepSkipSlotMachine {
 public:
  using StepSkipSlotMachine::AllLinesDrawer;
  void Use(AllLinesDrawn& drawer, AllLinesDrawer placement) {
    paylines_all = drawer;
    m_allLinesDrawer = placement;
  }
};

// A result that only waits, as the test sets it.
class WaitingGame : public StepSkipSlotMachine {
 public:
  using StepSkipSlotMachine::m_bUseWinSkip;
  float least = 0;
  float seconds = 2;
  WaitEnds ends;

 protected:
  Routine ResultState() override {
    const SpinResult result = BeginResult();
    m_IsStepSkip = false;
    co_await Inline(SkippableWait(least, seconds, ends));
    co_await Inline(EndResult(result, result.totalWinCoin));
  }
};

// The pays replay behind a big win's popup, and on for a while after it closes.
class ReplayingGame : public StepSkipSlotMachine {
 public:
  float holdAfter = 0;
  bool IsReplayingBehindBigWin() const {
    return m_BigwinHitSymbolsAndDrawPaylinesCoroutine.IsRunning();
  }

 protected:
  Routine ResultState() override {
    const SpinResult result = BeginResult();
    if (IsBigWin(WinOf(result))) {
      co_await Inline(ReplayBehindBigWinPopup(WinOf(result), holdAfter));
    }
    co_await Inline(EndResult(result, result.totalWinCoin));
  }
};

class StepSkipSlotMachineTest : public MachineTest {
 protected:
  void SpinToResult(const std::string& pays) {
    m_handler.Script(R"("pays": [)" + pays + "]");
    m_machine->Spin();
    RunToState(SlotState::EndSpinState);
    m_handler.TakeLog();
    RunToState(SlotState::ResultState);
  }

  // Seconds from the start of the result to its end, with a forced stop after `stopAfter`.
  double ResultSeconds(const std::string& pays, double stopAfter = 60) {
    SpinToResult(pays);
    const double start = Clock::Time();
    while (m_machine->GetCurrentState() == SlotState::ResultState &&
           Clock::Time() - start < stopAfter) {
      Step();
    }
    if (m_machine->GetCurrentState() == SlotState::ResultState) m_machine->StopSpin(true);
    RunToState(SlotState::EndResultState);
    return Clock::Time() - start;
  }

  std::vector<std::string> Amounts() { return m_handler.TakeLog({"win", "instant", "earn"}); }
};

TEST_F(StepSkipSlotMachineTest, TheDisplayLastsByTheTierOfTheWinAndNeverLessThanItsLeastTime) {
  AddMachine<TieredGame>();
  EnterAndRest();
  // A line bet of 10 on 3 lines: tiers above 500, 60 and 150.
  const std::pair<Coins, double> cases[] = {{50, 2.0}, {60, 2.0}, {100, 4.2}, {200, 5.0}};
  for (const auto& [pay, seconds] : cases) {
    EXPECT_NEAR(ResultSeconds(LinePay(0, pay)), seconds, 0.1) << pay;
    RunToRest();
  }
  EXPECT_NEAR(ResultSeconds(LinePay(0, 200), 0.05), StepSkipSlotMachine::kBriefWinDisplay, 0.05);
  EXPECT_THAT(Amounts(), ElementsAre("win 200", "instant 200", "instant 200 at once",
                                     "win 200 at once", "earn 200"));
  RunToRest();
  // After the count-up of a tier 0 win, a stop leaves the counters alone.
  EXPECT_NEAR(ResultSeconds(LinePay(0, 50), 1.2), 1.2, 0.1);
  EXPECT_THAT(Amounts(), ElementsAre("win 50", "instant 50", "earn 50"));
}

TEST_F(StepSkipSlotMachineTest, ABigWinLeavesTheDisplayTheCellsAlone) {
  AddMachine<TieredGame>();
  EnterAndRest();
  EXPECT_NEAR(ResultSeconds(LinePay(0, 300)), ScriptedHandler::kPopupSeconds, 0.1);
  EXPECT_THAT(m_handler.TakeLog({"popup", "line", "win", "instant", "earn", "sound"}),
              ElementsAre("popup big win 300", "popup closed", "line 0", "earn 300"));
}

TEST_F(StepSkipSlotMachineTest, TheLineWinOfAJackpotSpinIsShownWithoutTheJackpot) {
  JackpotGame& game = AddMachine<JackpotGame>();
  game.symbolAnimationTime = 0.5f;
  EnterAndRest();

  // Held for the replay's pause, shorter here than the count-up, which then jumps to its end.
  EXPECT_NEAR(ResultSeconds(LinePay(0, 50) + "," + LinePay(1, 40)), 0.5, 0.1);
  EXPECT_THAT(Amounts(), ElementsAre("instant 50", "win 50", "instant 50 at once", "win 50 at once",
                                     "earn 90"));
  RunToRest();

  // The jackpot is the whole win: nothing to show before it.
  m_handler.Script(R"("pays": [)" + LinePay(1, 40) + "]");
  m_machine->Spin();
  RunToState(SlotState::EndSpinState);
  m_handler.TakeLog();
  RunToState(SlotState::EndResultState);
  EXPECT_THAT(Amounts(), ElementsAre("earn 40"));
  RunToRest();

  SpinToResult(LinePay(0, 400) + "," + LinePay(1, 40));
  RunToState(SlotState::EndResultState);
  EXPECT_THAT(m_handler.TakeLog({"popup", "replay", "win", "earn"}),
              ElementsAre("popup big win 400", "replay 0", "popup closed", "earn 440", "replay 0"));
}

TEST_F(StepSkipSlotMachineTest, AMultipliedWinIsReportedAgainTwoSecondsLaterAndOnlyOnce) {
  TwoStageGame& game = AddMachine<TwoStageGame>();
  game.winDurationTime = 2;
  game.winDelayTime = 1;
  EnterAndRest();
  for (const auto type : {ResultMultiplyAnimationType::SYMBOL, ResultMultiplyAnimationType::NONE}) {
    game.multiplyType = type;
    SpinToResult(LinePay(0, 150, R"("ori": 50)"));
    RunFor(1.9);
    const std::string first = type == ResultMultiplyAnimationType::NONE ? "win 150" : "win 50";
    EXPECT_THAT(m_handler.TakeLog({"win"}), ElementsAre(first));
    RunFor(0.2);
    EXPECT_THAT(m_handler.TakeLog({"win"}), ElementsAre("win 150"));
    RunToRest();
    EXPECT_THAT(m_handler.TakeLog({"win"}), IsEmpty());
  }
}

// The jackpot's coins join the spin's own win, and a run's total, which holds them already, once.
// The spin: a line pay of 300 (100 before its multiplier), a pay of 20 off the lines and a
// jackpot of 1,000; the run had won 4,000 before it.
TEST_F(StepSkipSlotMachineTest, JackpotCoinsAreAddedToTheShownWinOnce) {
  JackpotCoinGame& game = AddMachine<JackpotCoinGame>();
  EnterAndRest();
  const SpinResult result{.totalEarnCoin = 1320,
                          .totalJackpotCoin = 1000,
                          .totalWinCoin = 320,
                          .totalWinCoinExceptNotExistLine = 300,
                          .totalOriWinCoin = 120,
                          .totalOriWinCoinExceptNotExistLine = 100};
  using Wins = ResultWincoinsType;
  using Multiply = ResultMultiplyAnimationType;
  struct Case {
    Wins wins;
    Multiply multiply;
    Coins instant;
    Coins inRun;
  };
  const Case cases[] = {
      {Wins::ALL, Multiply::NONE, 1320, 5320},
      {Wins::PAYLINES, Multiply::NONE, 1300, 5300},
      // Counted from before the multipliers, with the run's other pays as they were.
      {Wins::ALL, Multiply::SYMBOL, 1120, 5120},
      {Wins::PAYLINES, Multiply::SYMBOL, 1100, 5120},
  };
  for (const Case& each : cases) {
    game.winCoinsType = each.wins;
    game.multiplyType = each.multiply;
    m_model.isFreeSpin.Set(false);
    EXPECT_EQ(game.WinAmountsOf(result), (WinAmounts{each.instant, each.instant}))
        << static_cast<int>(each.wins) << " " << static_cast<int>(each.multiply);
    m_model.isFreeSpin.Set(true);
    m_model.totalFreespinWinCoin.Set(4000 + 320 + 1000);
    EXPECT_EQ(game.WinAmountsOf(result), (WinAmounts{each.instant, each.inRun}))
        << static_cast<int>(each.wins) << " " << static_cast<int>(each.multiply);
  }
}

// The second drawer takes every paying line, beside the standard one or in its place.
TEST_F(StepSkipSlotMachineTest, ASecondDrawerShowsEveryPayingLineBesideTheStandardOne) {
  AllLinesGame& game = AddMachine<AllLinesGame>();
  game.Use(game.GetNode().Add<AllLinesDrawn>(m_handler),
           AllLinesGame::AllLinesDrawer::BesideStandard);
  Enter();
  RunToRest();
  EXPECT_THAT(m_handler.TakeLog({"all"}), ElementsAre("all lines ready"));
  m_handler.TakeLog();
  SpinToResult(LinePay(0, 50) + "," + LinePay(2, 30));
  RunToState(SlotState::EndResultState);
  EXPECT_THAT(m_handler.TakeLog({"all", "line"}),
              testing::IsSupersetOf({"all 0", "all 2", "line 0", "line 2", "all cleared"}));
}

TEST_F(StepSkipSlotMachineTest, ASecondDrawerCanShowThePayingLinesInPlaceOfTheStandardOne) {
  AllLinesGame& game = AddMachine<AllLinesGame>();
  game.Use(game.GetNode().Add<AllLinesDrawn>(m_handler),
           AllLinesGame::AllLinesDrawer::InsteadOfStandard);
  EnterAndRest();
  SpinToResult(LinePay(0, 50) + "," + LinePay(2, 30));
  RunToState(SlotState::EndResultState);
  const std::vector<std::string> drawn = m_handler.TakeLog({"all", "line"});
  EXPECT_THAT(drawn, testing::IsSupersetOf({"all 0", "all 2", "all cleared"}));
  EXPECT_THAT(drawn, testing::Not(testing::Contains(testing::StartsWith("line"))));
}

// A wait lasts its time unless something it names ends it, and never less than its least time.
TEST_F(StepSkipSlotMachineTest, ASkippableWaitEndsOnWhatItNamesAfterItsLeastTime) {
  WaitingGame& game = AddMachine<WaitingGame>();
  EnterAndRest();
  using Ends = WaitEnds;
  struct Case {
    const char* name;
    Ends ends;
    bool clearsResults;  // A stop skips the result too.
    bool winSkip;
    float least;
    double stopAfter;
    double seconds;
  };
  const Case cases[] = {
      {"no stop", {.stepSkip = true}, true, true, 0, 60, 2},
      {"a stop", {.stepSkip = true}, false, true, 0, 0.5, 0.5},
      {"a stop within the least time", {.stepSkip = true}, false, true, 0.2f, 0.05, 0.2},
      {"a stop that skips no result", {.resultSkip = true}, false, true, 0, 0.5, 2},
      {"a stop that skips the result", {.resultSkip = true}, true, true, 0, 0.5, 0.5},
      {"a stop with win skip", kWinDisplayEnds, false, true, 0, 0.5, 0.5},
      {"a stop without win skip", {.winSkip = true}, false, false, 0, 0.5, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game.ends = c.ends;
    game.least = c.least;
    game.resultSkipType = c.clearsResults ? ResultSkipType::CLEAR : ResultSkipType::NONE;
    game.m_bUseWinSkip = c.winSkip;
    EXPECT_NEAR(ResultSeconds(LinePay(0, 50), c.stopAfter), c.seconds, 0.05);
    RunToRest();
  }
}

TEST_F(StepSkipSlotMachineTest, ThePaysReplayBehindABigWinPopupAndForItsHoldAfterIt) {
  ReplayingGame& game = AddMachine<ReplayingGame>();
  game.symbolAnimationTime = 0.2f;
  EnterAndRest();
  for (const float hold : {0.0f, 1.0f}) {
    SCOPED_TRACE(hold);
    game.holdAfter = hold;
    SpinToResult(LinePay(0, 300));
    std::vector<std::string> log;
    while (std::ranges::find(log, "popup closed") == log.end()) {
      Step();
      std::ranges::copy(m_handler.TakeLog({"popup", "replay"}), std::back_inserter(log));
    }
    EXPECT_THAT(log, testing::Contains("replay 0"));  // Behind the popup.
    const double closed = Clock::Time();
    while (game.IsReplayingBehindBigWin()) Step();
    EXPECT_NEAR(Clock::Time() - closed, hold, 0.05);
    RunToRest();
  }
}

}  // namespace
}  // namespace lumora
