#include <fmt/ranges.h>

#include "framework/sound/sound_manager.h"
#include "platform/scene/clock.h"
#include "tests/slot/engine/machine_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(WinAmountsTest, FollowTheRules) {
  using enum ResultWincoinsType;
  // A doubled line of 40, a scatter pay of 5 and a jackpot of 1000.
  const SpinResult result{.totalEarnCoin = 1045,
                          .totalJackpotCoin = 1000,
                          .totalWinCoin = 45,
                          .totalWinCoinExceptNotExistLine = 40,
                          .totalOriWinCoin = 25,
                          .totalOriWinCoinExceptNotExistLine = 20};
  // Each case pairs the rules with an instant amount and a total. Without a given total the two
  // are equal. From a given 3000, PAYLINES takes off the 1045 - 40 = 1005 won elsewhere, which
  // leaves 1995; the amounts before multipliers take off only what the multipliers added, 45 - 25
  // or 40 - 20, which leaves 2980.
  const std::pair<WinRules, WinAmounts> cases[] = {
      {{ALL, false, {}}, {1045, 1045}},   {{PAYLINES, false, {}}, {40, 40}},
      {{ALL, false, 3000}, {1045, 3000}}, {{PAYLINES, false, 3000}, {40, 1995}},
      {{ALL, true, {}}, {25, 25}},        {{PAYLINES, true, {}}, {20, 20}},
      {{ALL, true, 3000}, {25, 2980}},    {{PAYLINES, true, 3000}, {20, 2980}},
  };
  for (const auto& [rules, amounts] : cases) EXPECT_EQ(CalcWinAmounts(result, rules), amounts);
  EXPECT_EQ(CountedWin(result, ALL), 45u);
  EXPECT_EQ(EarnedWin(result, PAYLINES), 40u);
}

class ResultTest : public MachineTest {
 protected:
  ResultTest() { AddMachine(); }

  // Plays up to the start of the result, and leaves only the result in the log.
  void SpinToResult(const std::string& pays, const std::string& members = "") {
    // The model is null until the machine has entered, so a test can change settings first and can
    // call this in a loop. The text in members must start with a comma.
    if (!m_machine->model) EnterAndRest();
    m_handler.Script(R"("pays": [)" + pays + "]" + members);
    m_machine->Spin();
    RunToState(SlotState::EndSpinState);
    // The log is emptied one state early, because entries made on the way into ResultState already
    // belong to the result.
    m_handler.TakeLog();
    RunToState(SlotState::ResultState);
  }

  std::vector<std::string> FinishResult() {
    RunToRest();
    return m_handler.TakeLog(
        {"popup", "line", "lines", "replay", "win", "instant", "earn", "step"});
  }
};

// The scatter pay names cell 0, yet only the cells of the two lines light up. It still counts in
// the win, 50 + 20 + 5 = 75, and the replay passes it over.
TEST_F(ResultTest, ALineWinIsShownThenPaidThenReplayed) {
  m_machine->winSFX = {"win", SoundClip::Silence(0.2f)};
  SpinToResult(LinePay(0, 50) + "," + LinePay(2, 20) + R"(, {"line": -1, "pos": 1, "pay": 5})");
  const double start = Clock::Time();
  EXPECT_EQ(CellsIn(SymbolState::HIT), (Cells{3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(CellsIn(SymbolState::NO_HIT), (Cells{0, 1, 2}));
  RunFor(0.9);
  EXPECT_TRUE(SoundManager::Instance().HasFX("win"));
  RunFor(0.2);
  EXPECT_FALSE(SoundManager::Instance().HasFX("win"));

  EXPECT_THAT(FinishResult(), ElementsAre("line 0", "line 2", "win 75", "instant 75",
                                          "lines cleared", "earn 75", "replay 0"));
  EXPECT_NEAR(Clock::Time() - start, 2.1, 0.11);
  // 1000 at the start, less the bet of 30, plus 75.
  EXPECT_EQ(m_handler.coins, 1045u);

  EXPECT_EQ(CellsIn(SymbolState::HIT), (Cells{3, 4, 5}));
  RunFor(4.5);
  EXPECT_THAT(m_handler.TakeLog(), ElementsAre("replay 2", "replay 0"));
  m_machine->Spin();
  RunFor(5);
  EXPECT_THAT(m_handler.TakeLog({"replay", "lines"}), ElementsAre("lines cleared"));
}

TEST_F(ResultTest, TheReplayCanLightCellsOneByOneAndSurvivesPaysWithoutAny) {
  m_machine->loopHitSymbolsAndPaylines = ResultHitSymbolsLoopType::SYMBOL;
  SpinToResult(LinePay(1, 50));
  RunToRest();
  EXPECT_EQ(CellsIn(SymbolState::HIT), (Cells{0}));
  RunFor(2);
  EXPECT_EQ(CellsIn(SymbolState::HIT), (Cells{0, 1}));

  // Takes the cells away while the replay is running: it has to go on with an empty list and light
  // nothing.
  m_model.spinResult->paylineHitDataList[0].reelPositionList = {};
  RunFor(5);
  EXPECT_THAT(CellsIn(SymbolState::HIT), IsEmpty());
}

// A win of 300 on a bet of 30 opens the popup. The result state has begun by then, but the cells,
// the line and the win box all wait until it has closed.
TEST_F(ResultTest, TheBigWinPopupClosesBeforeAnythingIsShown) {
  SpinToResult(LinePay(0, 300));
  EXPECT_THAT(CellsIn(SymbolState::HIT), IsEmpty());
  EXPECT_THAT(FinishResult(), ElementsAre("popup big win 300", "popup closed", "line 0", "win 300",
                                          "instant 300", "lines cleared", "earn 300", "replay 0"));
}

TEST_F(ResultTest, AJackpotIsPaidButIsNoBigWin) {
  SpinToResult(R"({"line": -1, "pay": 9000, "jackpot": 4, "prog": 700})",
               R"(, "progn": 3, "progs": [1, 2, 9000])");
  EXPECT_THAT(FinishResult(), ElementsAre("win 9000", "instant 9000", "earn 9000"));
  // A jackpot of 4 selects the third entry, as the bit 1 << 2 does, and puts the 700 of prog
  // there. The list in the answer itself keeps its 9000.
  m_machine->UpdateJackpotProgress();
  EXPECT_THAT(m_model.progs.Get().ToVector(), ElementsAre(1, 2, 700));
  EXPECT_EQ(m_model.spinResult->progs[2], 9000u);

  // 3 is no single bit, and 16 would be the fifth of three entries. Both leave the amounts as the
  // update before set them.
  for (const int unlistedTier : {3, 16}) {
    m_model.spinResult->paylineHitDataList[0].jackpot = unlistedTier;
    m_machine->UpdateJackpotProgress();
    EXPECT_THAT(m_model.progs.Get().ToVector(), ElementsAre(1, 2, 700));
  }
}

TEST_F(ResultTest, WithoutAWinDisplayTheWinIsStillPaid) {
  m_machine->hitSymbolsAllType = ResultHitSymbolsAllType::NONE;
  m_machine->loopHitSymbolsAndPaylines = ResultHitSymbolsLoopType::NONE;
  SpinToResult(LinePay(0, 50));
  EXPECT_THAT(FinishResult(), ElementsAre("earn 50"));
}

// The stop arrives during the result and so cuts the count short. The box is set at once to 50,
// without the 7 of the jackpot, while the payment is the full 50 + 7 = 57.
TEST_F(ResultTest, ASkipCompletesTheWinAtOnceAndLeavesOutTheReplay) {
  m_machine->resultSkipType = ResultSkipType::CLEAR;
  m_machine->winStopSFX = {"win-stop", SoundClip::Silence(1)};
  SpinToResult(LinePay(0, 50) + R"(, {"line": -1, "pay": 7, "jackpot": 1})");
  const double start = Clock::Time();
  m_machine->StopSpin(true);
  Step();
  EXPECT_TRUE(SoundManager::Instance().HasFX("win-stop"));
  EXPECT_THAT(FinishResult(), ElementsAre("line 0", "win 57", "instant 57", "lines cleared",
                                          "win 50 at once", "instant 50 at once", "earn 57"));
  EXPECT_LT(Clock::Time() - start, 0.3);
}

// A skip leaves out the replay, so a log that ends in "replay 0" shows that none took place. The
// first pair allows skipping but stops while the popup is up; the second has no popup but skipping
// is off.
TEST_F(ResultTest, AStopIsNoSkipDuringTheBigWinPopupOrWithoutTheSetting) {
  for (const auto [type, pay] :
       {std::pair{ResultSkipType::CLEAR, 300}, {ResultSkipType::NONE, 50}}) {
    m_machine->resultSkipType = type;
    SpinToResult(LinePay(0, pay));
    m_machine->StopSpin(true);
    EXPECT_EQ(FinishResult().back(), "replay 0") << pay;
  }
}

TEST_F(ResultTest, TheBucksStepNeedsEnoughOfThem) {
  m_machine->bucksType = ResultBucksType::ALWAYS;
  m_machine->bucksSFX = {"bucks", SoundClip::Silence(1)};
  for (const int bucks : {3, 4}) {
    SpinToResult(LinePay(0, 5) + "," + LinePay(1, 5, fmt::format(R"("bucks": {})", bucks)));
    RunToRest();
    EXPECT_EQ(SoundManager::Instance().HasFX("bucks"), bucks == 4);
  }
}

class PayLookup : public SlotMachine {
 public:
  using SlotMachine::ContainPaylineHitDataList;
  using SlotMachine::GetPaylineHitInfoList;
};

using PaysOfASymbolTest = MachineTest;

TEST_F(PaysOfASymbolTest, AreTheOnesWhoseCellsHoldIt) {
  PayLookup& game = AddMachine<PayLookup>();
  EnterAndRest();
  // 4 on the top row, 0 in the middle and 5 at the bottom; the scatter pay names the top left.
  m_handler.Script(R"("syms": [4, 4, 4, 0, 0, 0, 5, 5, 5], "pays": [)" + LinePay(2, 30) + "," +
                   LinePay(0, 10) + R"(, {"line": -1, "pos": 1, "pay": 5}])");
  Play();
  const auto linesOf = [&game](const char* id, bool isExistLine) {
    std::vector<int> lines;
    for (const PaylineHitInfo& pay : game.GetPaylineHitInfoList(id, isExistLine)) {
      lines.push_back(pay.line);
    }
    return lines;
  };
  // Symbol 4 fills the top row, where no line pays, but the scatter pay names one of its cells. It
  // is therefore found only among the pays without a line, and 5 only among those with one.
  EXPECT_THAT(linesOf("5", true), ElementsAre(2));
  EXPECT_THAT(linesOf("0", true), ElementsAre(0));
  EXPECT_THAT(linesOf("4", true), IsEmpty());
  EXPECT_THAT(linesOf("4", false), ElementsAre(-1));
  EXPECT_THAT(linesOf("5", false), IsEmpty());
  EXPECT_TRUE(game.ContainPaylineHitDataList(5));
  EXPECT_TRUE(game.ContainPaylineHitDataList(4));
  EXPECT_FALSE(game.ContainPaylineHitDataList(1));
}

// Plays two line pays whose multipliers are shown step by step. The middle line grows from 10 to
// 50 and the top line from 7 to 28, so the box starts at 17 and must end at 78.
class MultiplyTest : public ResultTest {
 protected:
  // The middle line has multipliers on reels 0 and 2, and the top line one on reel 0.
  static constexpr const char* kBoard = R"(, "syms": [5, 1, 1, 5, 2, 5, 3, 1, 2])";

  void SpinMultiplied(ResultMultiplyAnimationType type, const std::string& members) {
    m_machine->multiplyType = type;
    m_machine->loopHitSymbolsAndPaylines = ResultHitSymbolsLoopType::NONE;
    m_machine->onProcessStartMultiplyEffect.Subscribe(this,
                                                      [this] { m_handler.Note("step first"); });
    m_machine->onStartMultiplyEffect.Subscribe(this, [this](const MultiplyHitData& step) {
      m_handler.Note(fmt::format("step lines {}", step.hitLineList));
      m_lastStep = step;
    });
    m_machine->onEndMultiplyEffect.Subscribe(this, [this] { m_handler.Note("step done"); });
    m_machine->onProcessEndMultiplyEffect.Subscribe(this, [this] { m_handler.Note("step last"); });
    SpinToResult(
        LinePay(0, 50, R"("ori": 10, "mul": 5)") + "," + LinePay(1, 28, R"("ori": 7, "mul": 4)"),
        kBoard + members);
  }

  MultiplyHitData m_lastStep;
};

TEST_F(MultiplyTest, TheWinGrowsSymbolBySymbol) {
  // Skips the leading 99, so that cell 0 gets 4, cell 3 gets 2 and cell 5 gets 3. Multipliers on
  // one line add up: 2 + 3 makes the middle line's 5.
  m_machine->multiplyDataStartIndex = 1;
  SpinMultiplied(ResultMultiplyAnimationType::SYMBOL,
                 R"(, "extras": [99, 4, 0, 0, 2, 0, 3, 0, 0, 0])");
  EXPECT_THAT(FinishResult(),
              ElementsAre("line 0", "line 1", "win 17", "instant 17", "step first",  //
                          "win 38", "instant 38", "step lines [1]", "step done",     //
                          "win 48", "instant 48", "step lines [0]", "step done",     //
                          "win 78", "instant 78", "step lines [0]", "step done",     //
                          "step last", "lines cleared", "earn 78"));
  EXPECT_EQ(CellsIn(SymbolState::MULTIPLY), (Cells{0, 3, 5}));
  // 31 is what the two symbols on reel 0 add, 48 - 17. The 17 is the win before any multiplier.
  EXPECT_EQ(m_lastStep.datas.value().at(0).coins, 31u);
  EXPECT_EQ(m_lastStep.datas.value().at(2).oriCoins, 17u);
}

TEST_F(MultiplyTest, ReelByReelWithTablesForTheValuesAndTheLooks) {
  // The cells hold ids that this table turns into the same 4, 2 and 3, so the box passes through
  // the same amounts. Going by reel, both symbols of reel 0 share one step.
  m_machine->convertSymbolIDToMultiplyValue = {{70, 2}, {71, 3}, {72, 4}};
  m_machine->convertMultiplyValueToStateIndexList = {2, 3, 5, 3};
  SpinMultiplied(ResultMultiplyAnimationType::REEL,
                 R"(, "extras": [72, 0, 0, 70, 0, 71, 0, 0, 0])");
  SymbolParam look;
  // Reel 2, row 1 is cell 5, whose multiplier is 3. That value stands in the list at indexes 1 and
  // 3, and the expected parameter is 3.
  m_machine->reelController()->FindSymbol({2, 1})->OnChageState.Subscribe(
      this, [&](SymbolParam param) { look = param; });
  RunToRest();
  EXPECT_THAT(m_handler.TakeLog({"win", "step"}),
              ElementsAre("win 17", "step first", "win 38", "win 48", "step lines [0, 1]",
                          "step done", "win 78", "step lines [0]", "step done", "step last"));
  EXPECT_EQ(look, (SymbolParam{SymbolState::MULTIPLY, 3}));
  // The callback writes to the local variable look, so it must go before that variable does; the
  // fixture that owns the subscription lives longer.
  m_machine->reelController()->FindSymbol({2, 1})->OnChageState.Unsubscribe(this);
}

// Each of the three multiplier symbols counts as 2. The top line goes from 7 to 14, so the box
// shows 24; the middle line goes from 10 to 20 and, with 2 + 2, to 40, so it shows 34 and 54. ALL
// puts the three in a single step.
TEST_F(MultiplyTest, AFixedMultiplierNeedsNoExtrasAndAnnouncesNoGroups) {
  m_machine->fixedMultiplyValue = 2;
  SpinMultiplied(ResultMultiplyAnimationType::ALL, "");
  RunToRest();
  // The fixed multiplier accounts for less than the answer's ×5: the box still ends on the win.
  EXPECT_THAT(m_handler.TakeLog({"win", "step"}),
              ElementsAre("win 17", "step first", "win 24", "win 34", "win 54",
                          "step lines [0, 0, 1]", "step done", "win 78", "step last"));
  EXPECT_FALSE(m_lastStep.datas);
}

// The list reaches cell 0 only, and cells 3 and 5 lie past its end. The top line still grows, to
// 38, and the box then goes straight to the full win.
TEST_F(MultiplyTest, MultipliersThatTheAnswerLacksAreSkippedAndTheWinIsPaid) {
  SpinMultiplied(ResultMultiplyAnimationType::SYMBOL, R"(, "extras": [4])");
  RunToRest();
  EXPECT_THAT(m_handler.TakeLog({"win", "earn"}),
              ElementsAre("win 17", "win 38", "win 78", "earn 78"));
}

// The middle line's first multiplier symbol has none in its cell, so the line's ×5 is all the
// second's: the win never drops on the way, and the first symbol is not lit.
TEST_F(MultiplyTest, AMultiplierSymbolWithoutAMultiplierInItsCellAddsNothing) {
  // Cell 3 holds 0 and cell 5 holds 5. Taking the 0 as a factor would wipe out the middle line's
  // 10 and drop the box from 38 to 28.
  SpinMultiplied(ResultMultiplyAnimationType::SYMBOL, R"(, "extras": [4, 0, 0, 0, 0, 5, 0, 0, 0])");
  RunToRest();
  EXPECT_THAT(m_handler.TakeLog({"win", "earn"}),
              ElementsAre("win 17", "win 38", "win 78", "earn 78"));
  EXPECT_EQ(CellsIn(SymbolState::MULTIPLY), (Cells{0, 5}));
}

// The run comes in with 380. Its last spin first adds the 40 before the multiplier, then the full
// 40 × 3 = 120, which makes 500. The instant amount covers this spin alone; the payment covers the
// whole run.
TEST_F(MultiplyTest, InFreeSpinsTheWinGrowsToTheRunsTotal) {
  m_machine->multiplyType = ResultMultiplyAnimationType::ALL;
  m_machine->fixedMultiplyValue = 3;
  // The answer is scripted before Enter, because the machine goes on with a running run by itself.
  m_handler.Script(R"("freegame": 1, "freespin": 5, "freeindx": 5, "pays": [)" +
                   LinePay(1, 120, R"("ori": 40, "mul": 3)") + "]" + kBoard);
  Enter(R"("freegame": 1, "freespin": 5, "freeindx": 4, "totwin": 380)");
  RunToRest();
  EXPECT_THAT(
      m_handler.TakeLog({"win", "instant", "earn"}),
      ElementsAre("win 380", "win 420", "instant 40", "win 500", "instant 120", "earn 500"));
}

class WinBoxProbe final : public SlotMachine {
 public:
  using SlotMachine::MakeResultCurrent;
  using SlotMachine::ShowWinAmounts;
};

// In a run the box keeps the total it shows after a spin whose own amount is 0, whatever else the
// spin paid; a game that keeps that amount off the reels still has the box follow it, and one whose
// own step has decided shows both as given.
TEST_F(MachineTest, InARunTheBoxKeepsItsTotalAfterASpinWhoseOwnAmountIsZero) {
  WinBoxProbe& machine = AddMachine<WinBoxProbe>();
  EnterAndRest();
  struct Case {
    const char* name;
    bool inRun;
    WinAmounts amounts;
    WinShowing showing;
    std::vector<std::string> shown;
  };
  constexpr auto kBoth = WinShowing::Both;
  constexpr auto kBox = WinShowing::BoxAlone;
  constexpr auto kGiven = WinShowing::AsGiven;
  // The spin paid, on its lines and off them.
  m_model.spinResult = SpinResult{.totalEarnCoin = 50, .totalWinCoin = 50, .totalOriWinCoin = 50};
  m_model.spinResult->ts = 1;
  machine.MakeResultCurrent();
  const Case cases[] = {
      {"a plain spin", false, {50, 50}, kBoth, {"win 50", "instant 50"}},
      {"a plain spin with no amount of its own", false, {0, 50}, kBoth, {"win 50"}},
      {"a plain spin that won nothing", false, {0, 0}, kBoth, {}},
      {"a spin in a run", true, {50, 300}, kBoth, {"win 300", "instant 50"}},
      {"a spin in a run with no amount of its own", true, {0, 300}, kBoth, {}},
      {"a run, the amount kept off the reels", true, {50, 300}, kBox, {"win 300"}},
      {"a run, kept off, no amount of its own", true, {0, 300}, kBox, {}},
      {"a plain spin, kept off", false, {50, 50}, kBox, {"win 50"}},
      {"a run, as the game's step gives it", true, {0, 300}, kGiven, {"win 300"}},
  };
  for (const Case& c : cases) {
    m_model.isFreeSpin.Set(c.inRun);
    // Drops whatever was logged before the call, so that only the entries of ShowWinAmounts are
    // compared.
    m_handler.TakeLog();
    const WinAmounts shown = machine.ShowWinAmounts(c.amounts, 1, c.showing);
    EXPECT_EQ(m_handler.TakeLog({"win", "instant"}), c.shown) << c.name;
    // Two entries mean that the instant amount was shown. Otherwise the returned one must be 0,
    // even where the case passes 50, as with BoxAlone in a run.
    EXPECT_EQ(shown.instant != 0, c.shown.size() == 2) << c.name;
  }
}

class NormalSpinProbe final : public SlotMachine {
 public:
  using SlotMachine::IsNormalSpin;
  using SlotMachine::MakeResultCurrent;
};

// The free spin flag does not decide alone. Until the trigger's result is on show, its spin still
// counts as the normal one that won the run; once it has been shown, the same flags stand for the
// first free spin.
TEST_F(MachineTest, ASpinIsNormalUnlessItBelongsToARunningFreeSpinRun) {
  NormalSpinProbe& machine = AddMachine<NormalSpinProbe>();
  EnterAndRest();
  struct Case {
    const char* name;
    bool isFreeSpin, isFreeSpinStart, isFreeSpinEnd;
    bool newResult;  // The model holds a result that is not yet on show.
    bool normal;
  };
  const Case cases[] = {
      {"a plain spin, its result shown", false, false, false, false, true},
      {"the trigger, its result not yet shown", true, true, false, true, true},
      {"the run's first spin, after the trigger was shown", true, true, false, false, false},
      {"a spin in the run, its result not yet shown", true, false, false, true, false},
      {"a spin in the run, its result shown", true, false, false, false, false},
      {"the first spin after the run's last", true, false, true, false, true},
  };
  uint64_t ts = 1;
  for (const Case& c : cases) {
    m_model.spinResult = SpinResult{.ts = ts++};
    if (!c.newResult) machine.MakeResultCurrent();
    m_model.isFreeSpin.Set(c.isFreeSpin);
    m_model.isFreeSpinStart.Set(c.isFreeSpinStart);
    m_model.isFreeSpinEnd.Set(c.isFreeSpinEnd);
    EXPECT_EQ(machine.IsNormalSpin(), c.normal) << c.name;
  }
  // With no result in the model, the run's end decides.
  m_model.spinResult.reset();
  // The last case left isFreeSpin and isFreeSpinEnd both set, so the end flag is cleared to stand
  // for a run that is still going on.
  m_model.isFreeSpinEnd.Set(false);
  EXPECT_FALSE(machine.IsNormalSpin());
  m_model.isFreeSpin.Set(false);
  EXPECT_TRUE(machine.IsNormalSpin());
}

}  // namespace
}  // namespace lumora
