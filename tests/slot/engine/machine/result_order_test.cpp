// The steps that a game's result is written with: its head, the three shapes of its middle, and
// its tail with the amount that the game credits.

#include "platform/scene/clock.h"
#include "tests/slot/engine/machine_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

TEST(CoinsArithmeticTest, StopsAtZeroAndSurvivesAWrapMidway) {
  // Coins are unsigned, so this is the largest amount, and a difference below zero would wrap
  // round to a huge one instead of turning negative.
  constexpr Coins kMax = ~Coins{0};
  EXPECT_EQ(CoinsLess(50, 20), 30u);
  EXPECT_EQ(CoinsLess(20, 50), 0u);
  EXPECT_EQ(CoinsLess(kMax, 0), kMax);
  // a - b + c
  const std::tuple<Coins, Coins, Coins, Coins> cases[] = {
      {100, 30, 5, 75}, {30, 100, 80, 10},  {30, 100, 70, 0},   {30, 100, 20, 0},
      {0, 0, 0, 0},     {0, kMax, kMax, 0}, {kMax, kMax, 7, 7}, {5, 9, kMax, kMax - 4},
  };
  // For 30 - 100 + 80 the difference wraps, and adding 80 wraps it back to 10. With 20 in place of
  // 80 the true total is -50, which has to come out as 0.
  for (const auto& [a, b, c, total] : cases) {
    EXPECT_EQ(CoinsLessPlus(a, b, c), total) << a << " - " << b << " + " << c;
  }
}

TEST(WinAmountsTest, ARunTotalBelowTheSpinsShareShowsNoLessThanZero) {
  const SpinResult result{.totalEarnCoin = 1045, .totalWinCoinExceptNotExistLine = 40};
  using enum ResultWincoinsType;
  // The second amount is the run's total without this spin, plus the spin's pays on lines. Here
  // 500 - 1045 + 40 is -505, so it stops at 0.
  EXPECT_EQ(CalcWinAmounts(result, {PAYLINES, false, 500}), (WinAmounts{40, 0}));
  // 1010 - 1045 goes below 0 only on the way.
  EXPECT_EQ(CalcWinAmounts(result, {PAYLINES, false, 1010}), (WinAmounts{40, 5}));
}

TEST(TwoStageWinTest, TheSecondReportGivesTheMultipliedTotalOnce) {
  using enum ResultWincoinsType;
  // Pays of 100 before the multipliers, 300 after; 90 and 280 of them on lines.
  const SpinResult result{.totalEarnCoin = 300,
                          .totalWinCoin = 300,
                          .totalWinCoinExceptNotExistLine = 280,
                          .totalOriWinCoin = 100,
                          .totalOriWinCoinExceptNotExistLine = 90};
  // First and second shown amounts; the instant display counts 100 and then 300 in every case.
  const std::tuple<WinRules, Coins, Coins> cases[] = {
      // Counted before the multipliers: the second report adds their gain.
      {{ALL, true, {}}, 100, 300},
      {{ALL, true, 1000}, 800, 1000},
      {{PAYLINES, true, 1000}, 810, 1010},
      {{ALL, true, 50}, 0, 200},
      // Counted after them: the first report holds the gain already.
      {{ALL, false, {}}, 300, 300},
      {{ALL, false, 1000}, 1000, 1000},
      {{PAYLINES, false, 1000}, 980, 980},
  };
  for (const auto& [rules, first, second] : cases) {
    // With ALL and a run total of 1000, the run stood at 1000 - 300 = 700 before this spin. The
    // first report adds 100 to make 800, and the second adds the gain of 200 to reach 1000. With a
    // run total of 50 the first amount stops at 0 before the gain is added, which leaves 200.
    EXPECT_EQ(CalcTwoStageWin(result, rules),
              (TwoStageWin{.first = {100, first}, .second = {300, second}}))
        << rules.beforeMultipliers << " " << rules.runTotal.value_or(0);
  }
}

TEST(WinTierTest, TheHighestThresholdPassedCounts) {
  // Above 50 line bets, 2 total bets and 5 total bets, with 10 a line on 20 and on 30 lines.
  const Coins twentyLines[] = {500, 400, 1000};
  // On 20 lines the second threshold lies below the first, so 401 reaches tier 2 without passing
  // 500. On 30 lines they are in rising order, and 501 gives tier 1.
  const Coins thirtyLines[] = {500, 600, 1500};
  const std::tuple<std::span<const Coins>, Coins, int> cases[] = {
      {twentyLines, 0, 0},   {twentyLines, 400, 0},  {twentyLines, 401, 2},
      {twentyLines, 501, 2}, {twentyLines, 1001, 3}, {thirtyLines, 501, 1},
      {thirtyLines, 600, 1}, {thirtyLines, 601, 2},  {{}, 5000, 0},
  };
  // A win equal to a threshold has not passed it: 400 gives tier 0 and 401 gives tier 2. Without
  // thresholds the tier stays 0, however large the win.
  for (const auto& [thresholds, win, tier] : cases) EXPECT_EQ(WinTierOf(win, thresholds), tier);
}

// Selects the sequence that StoryMachine runs between the head and the tail of a result.
enum class Middle { Beside, After, AfterOverReplay, Before, InPlace };

// A slot machine whose result is put together from the base class's steps, with notes in the log
// between them. Its public fields are read while a result runs, so a test sets them before it
// spins.
class StoryMachine : public SlotMachine {
 public:
  Middle middle = Middle::Beside;
  bool creditsWinOnly = false;
  bool replaysWins = true;

  // Plants the flag that a skipped result would leave behind.
  void LeaveResultSkipped() { m_IsResultSkip = true; }
  bool ReplaysBehindBigWin() const {
    return m_BigwinHitSymbolsAndDrawPaylinesCoroutine.IsRunning();
  }
  // Makes the protected calculation reachable for a test. An empty value means that nothing is to
  // be credited yet.
  std::optional<Coins> RespinCredit(Coins spinCredit) const { return RespinRunCredit(spinCredit); }

 protected:
  Routine ResultState() override {
    const SpinResult result = BeginResult();
    switch (middle) {
      case Middle::Beside: co_await Inline(ShowWinsBesideBigWin(result)); break;
      case Middle::After: co_await Inline(ShowWinsThenBigWin(result)); break;
      case Middle::AfterOverReplay:
        // The wins are shown to their end first. The big win then runs over a replay of them,
        // which is what ReplaysBehindBigWin looks for.
        co_await Inline(ShowWins(result));
        co_await Inline(CelebrateBigWinOverReplay(WinOf(result)));
        break;
      case Middle::Before: co_await Inline(ShowWinsAfterBigWin(result)); break;
      case Middle::InPlace:
        // The jackpot's routine takes the place of the big-win popup here, so the win is weighed
        // without being celebrated.
        WeighWin(WinOf(result));
        co_await Inline(ShowWinsBeside(result, Jackpot()));
        break;
    }
    EndWinDisplay();
    // This note marks the point where the display has ended and the coins are not yet paid, so the
    // log can prove that order.
    Note("before credit");
    // The two totals differ when a pay is kept out of the win: a line pay of 50 beside a jackpot
    // of 9000 has a win of 50 and earns 9050.
    co_await Inline(PayResult(result, creditsWinOnly ? result.totalWinCoin : result.totalEarnCoin));
    co_await Inline(FinishResult(result, {.replaysWins = replaysWins}));
  }

 private:
  // The notes go into the handler's own log, so they keep their place among the lines that the
  // handler writes.
  void Note(std::string line) { slotHandler.As<ScriptedHandler>()->Note(std::move(line)); }
  Routine Jackpot() {
    Note("jackpot");
    // Three seconds is longer than the win display, which leaves time for a replay to start before
    // the jackpot is done.
    co_await Seconds(3);
    Note("jackpot done");
  }
};

class ResultOrderTest : public MachineTest {
 protected:
  ResultOrderTest() : m_game(AddMachine<StoryMachine>()) {
    // The two halves make up the win display of one second that the measured times are built on.
    m_game.winDurationTime = m_game.winDelayTime = 0.5f;
    m_game.resultSkipType = ResultSkipType::CLEAR;
    EnterAndRest();
  }

  // Plays one spin with these pays and returns the log of its result, from ResultState to
  // EndResultState, narrowed to the listed kinds of line. The length of that stretch is left in
  // m_seconds.
  std::vector<std::string> PlayResult(const std::string& pays) {
    m_handler.Script(R"("pays": [)" + pays + "]");
    m_machine->Spin();
    RunToState(SlotState::EndSpinState);
    // The log is emptied after the spin and before the result, so that the notes of the reels do
    // not mix with the steps under test.
    m_handler.TakeLog();
    RunToState(SlotState::ResultState);
    m_start = Clock::Time();
    RunToState(SlotState::EndResultState);
    m_seconds = Clock::Time() - m_start;
    return m_handler.TakeLog(
        {"popup", "jackpot", "line", "lines", "replay", "win", "instant", "earn", "before"});
  }

  StoryMachine& m_game;
  double m_start = 0;
  double m_seconds = 0;
};

TEST_F(ResultOrderTest, EachMiddleShapeRunsItsStepsInItsOrder) {
  // The big-win popup lasts 1 s, the win display 1 s, the jackpot's routine 3 s. A replay starts
  // by clearing the lines.
  const std::string bigWin = LinePay(0, 300);
  // The times follow from what overlaps. Beside runs the popup and the display together for 1
  // second, After and Before run them in turn for 1 + 1 = 2, and InPlace lasts as long as the
  // jackpot's 3.
  const std::tuple<Middle, std::vector<std::string>, double> cases[] = {
      {Middle::Beside,
       {"popup big win 300", "line 0", "win 300", "instant 300", "popup closed", "lines cleared",
        "replay 0", "lines cleared", "before credit", "earn 300", "replay 0"},
       1},
      {Middle::After,
       {"line 0", "win 300", "instant 300", "popup big win 300", "popup closed", "lines cleared",
        "before credit", "earn 300", "replay 0"},
       2},
      {Middle::Before,
       {"popup big win 300", "popup closed", "line 0", "win 300", "instant 300", "lines cleared",
        "before credit", "earn 300", "replay 0"},
       2},
      {Middle::InPlace,
       {"jackpot", "line 0", "win 300", "instant 300", "lines cleared", "replay 0", "jackpot done",
        "lines cleared", "before credit", "earn 300", "replay 0"},
       3},
  };
  for (const auto& [middle, steps, seconds] : cases) {
    m_game.middle = middle;
    EXPECT_THAT(PlayResult(bigWin), ElementsAreArray(steps)) << static_cast<int>(middle);
    EXPECT_NEAR(m_seconds, seconds, 0.1) << static_cast<int>(middle);
    // The next shape must start from rest, since the machine is still finishing and replaying the
    // last win here.
    RunToRest();
  }
}

TEST_F(ResultOrderTest, PaysReplayedBehindABigWinGoOnBehindTheStartOfARun) {
  m_game.middle = Middle::AfterOverReplay;
  m_game.symbolAnimationTime = 0.5f;
  const std::string bigWin = R"("pays": [)" + LinePay(0, 300) + "]";
  const auto spinToPopupsClose = [&] {
    m_machine->Spin();
    RunToState(SlotState::ResultState);
    m_handler.TakeLog();
    // Each look at the log also empties it, so a poll sees just the lines added since the one
    // before. The wait ends at the first closed popup.
    ASSERT_TRUE(RunUntil(
        [&] { return std::ranges::count(m_handler.TakeLog({"popup"}), "popup closed") > 0; }));
  };

  m_handler.Script(bigWin);
  spinToPopupsClose();
  // After an ordinary big win, the replay has stopped by the time its popup has closed.
  EXPECT_FALSE(m_game.ReplaysBehindBigWin());
  RunToRest();

  m_handler.Script(bigWin + R"(, "freegame": 1, "freeindx": 0, "freespin": 1)");
  // The second answer is for the free spin that follows by itself once the run has started.
  m_handler.Script(R"("freegame": 1, "freeindx": 1, "freespin": 1)");
  spinToPopupsClose();
  // This win also starts a run of free spins, and its replay goes on after the popup has closed.
  EXPECT_TRUE(m_game.ReplaysBehindBigWin());
  // The next spin stops it, if nothing has.
  RunToState(SlotState::EndSpinState);
  EXPECT_FALSE(m_game.ReplaysBehindBigWin());
}

TEST_F(ResultOrderTest, APlainWinNeedsNoPopupInAnyShape) {
  // A pay of 50 is too small for a big win. With no popup to place, the three shapes come down to
  // the same steps and the same second.
  for (const Middle middle : {Middle::Beside, Middle::After, Middle::Before}) {
    m_game.middle = middle;
    EXPECT_THAT(PlayResult(LinePay(0, 50)),
                ElementsAre("line 0", "win 50", "instant 50", "lines cleared", "before credit",
                            "earn 50", "replay 0"));
    EXPECT_NEAR(m_seconds, 1, 0.1);
    RunToRest();
  }
}

TEST_F(ResultOrderTest, AResultMayEndWithoutReplayingItsPays) {
  m_game.middle = Middle::After;
  m_game.replaysWins = false;
  EXPECT_THAT(PlayResult(LinePay(0, 50)), ElementsAre("line 0", "win 50", "instant 50",
                                                      "lines cleared", "before credit", "earn 50"));
  // A replay that began late would show up in these five seconds.
  RunFor(5);
  EXPECT_THAT(m_handler.TakeLog({"replay"}), IsEmpty());
}

TEST_F(ResultOrderTest, TheGameSaysWhichTotalItCredits) {
  // The second pay is on no line, so it counts among the earned coins but not in the win. The same
  // pays are credited as 50 or as 9050, depending on the flag.
  const std::string pays = LinePay(0, 50) + R"(, {"line": -1, "pay": 9000, "jackpot": 4})";
  m_game.creditsWinOnly = true;
  EXPECT_THAT(PlayResult(pays), testing::Contains("earn 50"));
  RunToRest();
  m_game.creditsWinOnly = false;
  EXPECT_THAT(PlayResult(pays), testing::Contains("earn 9050"));
}

TEST_F(ResultOrderTest, ASkipLeftFromBeforeIsClearedForEachResult) {
  m_handler.Script(R"("pays": [)" + LinePay(0, 50) + "]");
  m_machine->Spin();
  RunToState(SlotState::EndSpinState);
  // The flag is set between the spin and the result, so it is the start of the result that has to
  // clear it.
  m_game.LeaveResultSkipped();
  m_handler.TakeLog();
  RunToState(SlotState::ResultState);
  const double start = Clock::Time();
  RunToState(SlotState::EndResultState);
  // The full second shows that the win display was not cut short.
  EXPECT_NEAR(Clock::Time() - start, 1, 0.1);
  // A skip that `CLEAR`s would have kept the pays from being replayed.
  EXPECT_THAT(m_handler.TakeLog({"replay"}), ElementsAre("replay 0"));
}

TEST_F(ResultOrderTest, ARespinRunIsCreditedAtItsEnd) {
  m_model.respin = 1;
  m_model.totalRespinWinCoin.Set(700);
  // While respins remain, nothing is credited, neither the spin's 50 nor the 700 gathered so far.
  EXPECT_EQ(m_game.RespinCredit(50), std::nullopt);
  m_model.respin = 0;
  m_model.isRespinEnd = true;
  // At the end the run's total is credited in place of the last spin's 50, not on top of it.
  EXPECT_EQ(m_game.RespinCredit(50), 700u);
  m_model.isRespinEnd = false;
  // Outside a run the spin's own credit passes through, although the model still holds the 700.
  EXPECT_EQ(m_game.RespinCredit(50), 50u);
}

class ReplayTest : public MachineTest {};

TEST_F(ReplayTest, AReplayOfScatterPaysAloneGoesOnFrameByFrame) {
  SlotMachine& game = AddMachine();
  EnterAndRest();
  using enum ResultHitSymbolsLoopType;
  // The replay loops in a different way for each setting, so the four combinations are each tried.
  for (const auto loop : {PAYLINES, SYMBOL}) {
    for (const auto hits : {ResultHitSymbolsAllType::ALL, ResultHitSymbolsAllType::PAYLINES}) {
      game.loopHitSymbolsAndPaylines = loop;
      game.hitSymbolsAllType = hits;
      // Both pays have line -1, so a replay that goes from payline to payline finds none to wait
      // on. The second has no position either.
      m_handler.Script(R"("pays": [{"line": -1, "pos": 1, "pay": 5}, {"line": -1, "pay": 5}])");
      game.Spin();
      RunToRest();
      // A pass that never waited would hold the frame for ever.
      const int64_t frame = Clock::Frame();
      RunFor(1);
      // More than 30 frames in one second show that the replay gives each frame back. The credit
      // of 5 + 5 = 10 must also appear just once, however often the pays are replayed.
      EXPECT_GT(Clock::Frame(), frame + 30);
      EXPECT_THAT(m_handler.TakeLog({"earn"}), ElementsAre("earn 10"));
    }
  }
}

}  // namespace
}  // namespace lumora
