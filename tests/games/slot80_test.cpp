#include "games/slot80/slot80.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "games/slot80/slot80_displays.h"
#include "games/slot80/slot80_payline.h"
#include "games/slot80/slot80_pick.h"
#include "games/slot80/slot80_popups.h"
#include "games/slot80/slot80_reels.h"
#include "platform/render/world_text.h"
#include "platform/scene/clock.h"
#include "slot/engine/reels/reel.h"
#include "slot/engine/symbols/symbol.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

constexpr int C = 256;  // A coin, the scatter.
constexpr int L = 512;  // A lantern, the bucks symbol.
constexpr int kKind = 80;

// ---- Rules with answers worth a table

TEST(Slot80Rules, TheBonusInfoTakesTheBonusAndBucksPays) {
  const Json pays = *Json::Parse(R"([
    {"line": 0, "pay": 50}, {"line": -1, "pay": 20},
    {"line": -3, "pos": 2, "pay": 40}, {"line": -2, "pay": 300, "bucks": 7},
    {"line": -3, "pos": 5, "pay": 10}, {"line": -2, "pay": 100, "bucks": 6}])");
  const Slot80::BonusInfo info = Slot80::BonusInfo::FromPays(pays);
  EXPECT_TRUE(info.HasBonus);
  EXPECT_EQ(info.BonusIndex, 5);  // The last pick pay's.
  EXPECT_EQ(info.BonusPay, 50U);
  EXPECT_TRUE(info.HasBucks);
  EXPECT_EQ(info.BucksCount, 6);  // The last bucks pay's.
  EXPECT_EQ(info.BucksPay, 400U);
  EXPECT_TRUE(info.IsJackpot);

  const Slot80::BonusInfo five =
      Slot80::BonusInfo::FromPays(*Json::Parse(R"([{"line": -2, "pay": 9, "bucks": 5}])"));
  EXPECT_TRUE(five.HasBucks);
  EXPECT_FALSE(five.IsJackpot);

  const Slot80::BonusInfo none = Slot80::BonusInfo::FromPays(Json());
  EXPECT_FALSE(none.HasBonus);
  EXPECT_EQ(none.BonusIndex, -1);
  EXPECT_FALSE(none.IsJackpot);
}

// A decoy is the total bet times its multiplier; an index outside the table is no prize.
TEST(Slot80Rules, DecoysAreMultiplesOfTheTotalBet) {
  struct Case {
    int index;
    Coins prize;
  };
  for (const Case c : {Case{1, 0}, Case{2, 160}, Case{3, 400}, Case{5, 800}, Case{7, 2400},
                       Case{9, 4000}, Case{0, 0}, Case{10, 0}, Case{-1, 0}}) {
    EXPECT_EQ(Slot80::BonusInfo::GetBonusPayByIndex(c.index, 80), c.prize) << c.index;
  }
}

TEST(Slot80Rules, TheWinStepGoesByTheTotalBet) {
  struct Case {
    Coins win;
    bool hasResult;
    int step;
    float duration;
  };
  for (const Case c : {Case{79, true, 0, 2}, Case{80, true, 1, 2}, Case{239, true, 1, 2},
                       Case{240, true, 2, 3}, Case{5000, false, 0, 2}}) {
    const Slot80::WinStep step = Slot80::Slot80WinStep(c.win, 80, c.hasResult);
    EXPECT_EQ(step.step, c.step) << c.win;
    EXPECT_EQ(step.duration, c.duration) << c.win;
  }
}

TEST(Slot80Rules, APrizeTextHasFourDigitsAtMost) {
  struct Case {
    uint64_t value;
    std::string text;
  };
  for (const Case& c : {Case{0, "0"}, Case{9'998, "9,998"}, Case{9'999, "9,999"},
                        Case{12'345, "12K"}, Case{999'998, "999K"}, Case{999'999, "999.99K"},
                        Case{1'000'000, "1M"}, Case{1'000'007, "1M"}, Case{2'500'000, "2.5M"},
                        Case{1'234'567, "1.23M"}, Case{45'600'000'000, "45.6B"}}) {
    EXPECT_EQ(Slot80_ScatterSymbolExtra::ToUnitPosition(c.value, 4), c.text) << c.value;
  }
}

// The free-spin board gets a copy of each line, nine cells on; the list the model read stays as
// it was, and extending an extended list adds nothing.
TEST(Slot80Rules, TheFreeBoardHasTheLinesOfTheBaseBoard) {
  const PaylineList read{{0, 1, 2}, {0, 4, 8}};
  const PaylineList extended = Slot80::WithFreeBoardPaylines(read);
  ASSERT_EQ(extended.size(), 4);
  EXPECT_EQ(std::vector<int>(extended[2].begin(), extended[2].end()), (std::vector{9, 10, 11}));
  EXPECT_EQ(std::vector<int>(extended[3].begin(), extended[3].end()), (std::vector{9, 13, 17}));
  EXPECT_EQ(read.size(), 2);
  EXPECT_EQ(Slot80::WithFreeBoardPaylines(extended).size(), 4);
}

TEST(Slot80Rules, TheLastReelsAnticipateOnlyWithEnoughCoins) {
  EXPECT_TRUE(Slot80::CallsForScatterWait(0, 1));
  EXPECT_TRUE(Slot80::CallsForScatterWait(6, 1));
  EXPECT_FALSE(Slot80::CallsForScatterWait(7, 1));
  EXPECT_TRUE(Slot80::CallsForScatterWait(7, 2));
  EXPECT_FALSE(Slot80::CallsForScatterWait(8, 2));
  EXPECT_TRUE(Slot80::CallsForScatterWait(8, 3));
}

// A jackpot spin's win less the pick's never wraps below nothing when the pick's is the larger.
TEST(Slot80Rules, TheJackpotSpinsWinLessThePickStopsAtNothing) {
  SpinResult result;
  result.totalEarnCoin = 1500;
  EXPECT_EQ(Slot80::JackpotSpinWinOf(result, 500), 1000U);
  EXPECT_EQ(Slot80::JackpotSpinWinOf(result, 2000), 0U);
}

TEST(Slot80Rules, AnAmountFitsTheJackpotPlateBySteps) {
  // Ten digits and three separators fit at the largest size.
  const float thirteen = 10 * 0.209f + 3 * 0.076f;
  EXPECT_FLOAT_EQ(Slot80_JackpotTextLimitter::FittedSize(thirteen, 0.095f), 0.095f);
  // A smaller size grows back to it, step by step.
  EXPECT_NEAR(Slot80_JackpotTextLimitter::FittedSize(thirteen, 0.05f), 0.095f, 1e-4f);
  // Sixteen digits and five separators shrink until they fit.
  const float longer = 16 * 0.209f + 5 * 0.076f;
  const float size = Slot80_JackpotTextLimitter::FittedSize(longer, 0.095f);
  EXPECT_LT(longer * size, Slot80_JackpotTextLimitter::Limit);
  EXPECT_GE(longer * (size + Slot80_JackpotTextLimitter::SCALE_GAP),
            Slot80_JackpotTextLimitter::Limit);
}

TEST(Slot80Rules, ColumnsOfBothBoardsAreDrawnUpright) {
  EXPECT_TRUE(Slot80_Payline::IsInclusion({0, 3, 6}));
  EXPECT_TRUE(Slot80_Payline::IsInclusion({11, 14, 17}));
  EXPECT_FALSE(Slot80_Payline::IsInclusion({0, 1, 2}));
  EXPECT_FALSE(Slot80_Payline::IsInclusion({0, 4, 8}));
}

TEST(Slot80Rules, ASymbolIsDrawnInTheOrderOfItsBoardRow) {
  Slot80_SymbolSortOrder order;
  const auto orderOf = [&](int reel) {
    for (const auto& info : order.OrderInfoList) {
      if (info.reelIndex == reel) return info.sortingOrder;
    }
    return -1;
  };
  EXPECT_EQ(orderOf(0), 4);
  EXPECT_EQ(orderOf(5), 14);
  EXPECT_EQ(orderOf(7), 24);
  EXPECT_EQ(orderOf(9), 34);
  EXPECT_EQ(orderOf(13), 44);
  EXPECT_EQ(orderOf(17), 54);
  EXPECT_EQ(orderOf(18), -1);
}

TEST(Slot80Rules, TheLayoutToolPlacesTheBoardsSideBySide) {
  Slot80_ReelLayout layout;
  const Vec2 first = layout.GridPosition(0, 3, 9);
  const Vec2 last = layout.GridPosition(8, 3, 9);
  EXPECT_NEAR(first.x, -1.6f, 1e-5f);
  EXPECT_NEAR(first.y, 1.6f, 1e-5f);
  EXPECT_NEAR(last.x, 1.6f, 1e-5f);
  EXPECT_NEAR(last.y, -1.6f, 1e-5f);
  // The free board's first column: gap + 2 reel widths.
  EXPECT_NEAR(layout.gap + 2 * layout.reelWidth, 3.44f, 1e-5f);
}

// ---- The game

// Eight lines of three cells on the base board.
constexpr char kLines[] =
    R"("paylines": [[3, 4, 5], [0, 1, 2], [6, 7, 8], [0, 4, 8], [2, 4, 6], [0, 3, 6], [1, 4, 7],
                    [2, 5, 8]], "payline": 8)";

std::vector<int> Board(std::vector<int> cells) {
  cells.resize(Slot80::FREE_COLUMN, 1);
  return cells;
}

class Slot80Test : public GameTest {
 protected:
  Slot80& Machine() { return *m_machine.As<Slot80>(); }
  Slot80_ReelController& Reels() {
    return *m_machine->reelController().As<Slot80_ReelController>();
  }
  void EnterGame(const std::string& members = "") {
    Enter(kKind, members.empty() ? std::string(kLines) : std::string(kLines) + ", " + members);
  }
};

// None of the three popups plays anything on its frame: the start is a fixed picture, and the win
// popups only count their amount.
TEST_F(Slot80Test, ThePopupsFramesStayAtRest) {
  EnterGame();
  EXPECT_THAT(BodyClipsWhileShowing(ShowNewPopupWith<Slot80_FreeStartPopup>(
                  Machine(), Slot80::POPUP_FREE_START,
                  [](Slot80_FreeStartPopup& popup) { popup.Init(8, 30.0f); })),
              testing::Each(""));
  EXPECT_THAT(BodyClipsWhileShowing(ShowNewPopupWith<Slot80_FreeEndPopup>(
                  Machine(), Slot80::POPUP_FREE_END,
                  [](Slot80_FreeEndPopup& popup) {
                    popup.Init(Coins{500}, Coins{100}, 30.0f, {}, false);
                  })),
              testing::Each(""));
  EXPECT_THAT(BodyClipsWhileShowing(ShowNewPopupWith<Slot80_JackpotPopup>(
                  Machine(), Slot80::POPUP_JACKPOT,
                  [](Slot80_JackpotPopup& popup) {
                    popup.Init(8, Coins{5000}, Coins{100}, 30.0f, {}, false);
                  })),
              testing::Each(""));
}

// Spins wait for the intro; a re-entered run takes the transition before it goes on.
TEST_F(Slot80Test, TheBoardCountsNineReelsOutsideFreeSpins) {
  EnterGame();
  EXPECT_TRUE(Machine().IsCompleteIntro());
  EXPECT_EQ(Reels().GetCount(), Slot80::NORMAL_COLUMN);
  EXPECT_EQ(m_model.paylines.size(), 16);
  for (int reel = 9; reel < 18; ++reel) {
    EXPECT_FALSE(Reels().GetReel(reel).GetNode().IsActiveSelf()) << reel;
  }
}

// A run entered again under another handling than CONTINUE still takes spins.
TEST_F(Slot80Test, AReentryOfAnotherKindDoesNotLockTheSpins) {
  m_beforeInit = [](SlotMachine& machine) {
    machine.prevFreespinsHandleType = ReentryFreespinsType::NONE;
  };
  StartEntering(kKind, std::string(kLines) +
                           R"(, "freegame": 1, "freespin": 8, "freeindx": 3, "totwin": 250)");
  RunFor(0.5);
  EXPECT_TRUE(Machine().IsCompleteReEntryCheck());
  EXPECT_TRUE(Machine().IsCompleteIntro());
}

TEST_F(Slot80Test, AContinuedRunIsCheckedAfterItsTransition) {
  StartEntering(kKind, std::string(kLines) +
                           R"(, "freegame": 1, "freespin": 8, "freeindx": 3, "totwin": 250)");
  RunFor(0.5);
  EXPECT_FALSE(Machine().IsCompleteReEntryCheck());
  RunFor(3.2);
  EXPECT_TRUE(Machine().IsCompleteReEntryCheck());
  EXPECT_EQ(m_model.mode.Get(), "freespin");
  // Both boards are back, and the run's win so far is on the win box.
  for (int reel = 9; reel < 18; ++reel) {
    EXPECT_TRUE(Reels().GetReel(reel).GetNode().IsActiveSelf()) << reel;
  }
  EXPECT_THAT(m_handler.TakeLog(), testing::Contains("win 250"));
}

// A free spin started on both boards stops both and lands on its answer, whatever moment of the
// run the answer's counters name: the start again, a count beyond the run, or no spins at all.
class Slot80CountersTest : public Slot80Test, public testing::WithParamInterface<const char*> {};

TEST_P(Slot80CountersTest, AFreeSpinStopsTheReelsItStarted) {
  StartEntering(kKind, std::string(kLines) +
                           R"(, "freegame": 1, "freespin": 8, "freeindx": 3, "totwin": 250)");
  ASSERT_TRUE(RunUntil([&] { return m_machine->reelController()->IsSpin(); }, 10));
  EXPECT_EQ(Reels().GetCount(), Slot80::FREE_COLUMN);
  // The second board is all cherries, so that each board is seen to land on the answer.
  std::vector<int> board(Slot80::NORMAL_COLUMN, 1);
  board.resize(Slot80::FREE_COLUMN, 2);
  m_handler.AnswerWaiting(
      fmt::format(R"("syms": [{}], "freegame": 1, {})", fmt::join(board, ","), GetParam()));
  RunToState(SlotState::ResultState);
  EXPECT_EQ(Reels().GetCount(), Slot80::FREE_COLUMN);
  for (int reel = 0; reel < Slot80::FREE_COLUMN; ++reel) {
    EXPECT_FALSE(Reels().GetReel(reel).isSpin()) << reel;
    EXPECT_EQ(Reels().GetReel(reel).GetSymbol(0).ID(), board[reel]) << reel;
  }
}

INSTANTIATE_TEST_SUITE_P(Counters, Slot80CountersTest,
                         testing::Values(R"("freespin": 8, "freeindx": 0)",
                                         R"("freespin": 8, "freeindx": 12)",
                                         R"("freespin": 0, "freeindx": 4)",
                                         R"("freespin": 8, "freeindx": 2147483647)"));

// A result whose pays are all passed over in the replay (a scatter pay here) ends the replay
// instead of holding the program in it.
TEST_F(Slot80Test, AReplayOfOnlyPassedPaysEnds) {
  EnterGame();
  SpinTo(Board({C, 1, 2, 4, C, 2, 1, 4, 8}),
         R"("pays": [{"line": -1, "pay": 10, "pos": 17}], "coin": 1000)");
  RunToState(SlotState::IdleState);
  RunFor(0.5);
  EXPECT_EQ(m_machine->GetCurrentState(), SlotState::IdleState);
}

// The pick: the coins are tapped at random after thirty seconds, with a tick 3, 2 and 1 s before;
// the tapped one shows the server's prize and the others their decoys.
TEST_F(Slot80Test, WithoutATapTheCoinIsTakenAtRandom) {
  EnterGame();
  SpinTo(Board({C, 1, 2, 4, C, 2, 1, 4, C}),
         R"("pays": [{"line": -3, "pay": 400, "pos": 2}], "coin": 1000)");
  RunToState(SlotState::ResultState);
  RunFor(1);
  EXPECT_TRUE(Machine().IsWaitingChoice());
  EXPECT_EQ(CellsIn(SymbolState::ETC_2), (Cells{0, 4, 8}));
  RunFor(25.5);
  EXPECT_TRUE(Machine().IsWaitingChoice());
  int ticks = 0;
  for (bool was = false; Machine().IsWaitingChoice();) {
    Step();
    const bool now = IsPlaying("sfxTick");
    ticks += now && !was ? 1 : 0;
    was = now;
  }
  EXPECT_EQ(ticks, 3);
  RunFor(0.1);
  const Cells picked = CellsIn(SymbolState::WILD);
  ASSERT_EQ(picked.size(), 1U);
  // The decoys of prize indexes 1 and 3: no prize, and 5 total bets.
  EXPECT_EQ(CellsIn(SymbolState::ETC_5).size() + CellsIn(SymbolState::MULTIPLY).size(), 2U);
  EXPECT_EQ(CellsIn(SymbolState::ETC_5).size(), 1U);
  RunToState(SlotState::IdleState);
}

// A stop during the pick takes a coin at once, and a second tap does nothing more.
TEST_F(Slot80Test, AStopPicksAtOnce) {
  EnterGame();
  SpinTo(Board({1, C, 2, 4, 2, C, 1, 4, 8}),
         R"("pays": [{"line": -3, "pay": 0, "pos": 1}], "coin": 1000)");
  RunToState(SlotState::ResultState);
  RunFor(0.5);
  ASSERT_TRUE(Machine().IsWaitingChoice());
  m_machine->StopSpin(true);
  RunFor(0.2);
  EXPECT_FALSE(Machine().IsWaitingChoice());
  // No prize: the picked coin shows its empty look, and the bell rings after a second.
  EXPECT_EQ(CellsIn(SymbolState::ETC_4).size(), 1U);
  const Ref<Symbol> coin = m_machine->reelController()->GetReel(1).GetSymbol(0);
  Machine().OnClickScatterSymbol(*coin);
  RunFor(1);
  EXPECT_TRUE(IsPlaying("sfxBell"));
  RunToState(SlotState::IdleState);
}

// A pick granted on a board without a coin ends at the stop instead of waiting for one for ever.
TEST_F(Slot80Test, APickWithoutACoinEnds) {
  EnterGame();
  SpinTo(Board({1, 2, 4, 8, 1, 2, 4, 8, 1}),
         R"("pays": [{"line": -3, "pay": 0, "pos": 1}], "coin": 1000)");
  RunToState(SlotState::ResultState);
  RunFor(0.5);
  ASSERT_TRUE(Machine().IsChoosing());
  m_machine->StopSpin(true);
  RunToState(SlotState::IdleState);
  EXPECT_FALSE(Machine().IsChoosing());
}

// Free spins count both boards from the first free spin on; the spin that starts them stops the
// base board alone.
TEST_F(Slot80Test, TheFreeBoardJoinsForTheRun) {
  EnterGame();
  SpinTo(Board({C, 1, 2, 4, C, 2, 1, 4, C}),
         R"("pays": [{"line": -1, "pay": 20, "pos": 273}], "freegame": 1, "freespin": 5,
            "freeindx": 0, "coin": 1000)");
  RunToState(SlotState::ResultState);
  EXPECT_EQ(Reels().GetCount(), Slot80::NORMAL_COLUMN);
}

// Twelve lanterns light the first entry, six the last; the lit entry's amount gives way to its
// effect until the jackpot is stopped, and five lanterns light nothing.
TEST_F(Slot80Test, TheBoardLightsTheEntryOfTheLanternsCount) {
  EnterGame();
  const Ref<Node> board = m_machine->GetNode().Find("Stage/Jackpots");
  ASSERT_TRUE(board);
  Slot80_JackpotUI& jackpots = *board->Get<Slot80_JackpotUI>();
  const auto amountShown = [&](int bucks) {
    return board->Find(fmt::format("JP{}/Amount", bucks))->IsActiveSelf();
  };
  jackpots.PlayJackpot(12);
  EXPECT_EQ(jackpots.CurrentIndex(), 0);
  EXPECT_FALSE(amountShown(12));
  EXPECT_TRUE(amountShown(6));
  jackpots.PlayJackpot(6);
  EXPECT_EQ(jackpots.CurrentIndex(), 6);
  EXPECT_TRUE(amountShown(12));
  EXPECT_FALSE(amountShown(6));
  jackpots.StopJackpot();
  EXPECT_EQ(jackpots.CurrentIndex(), -1);
  EXPECT_TRUE(amountShown(6));
  jackpots.PlayJackpot(5);
  EXPECT_EQ(jackpots.CurrentIndex(), -1);
}

// An amount of the jackpot board tells each counting frame as its text, ends exactly on its
// target, and keeps within the plate's width as it grows.
TEST_F(Slot80Test, AJackpotAmountCountsFrameByFrameAndFits) {
  EnterGame();
  const Ref<Node> amount = m_machine->GetNode().Find("Stage/Jackpots/JP6/Amount");
  ASSERT_TRUE(amount);
  Slot80_JackpotTextCount& count = *amount->Get<Slot80_JackpotTextCount>();
  count.SetNumber(uint64_t{1'000'000}, 0.0f);
  std::vector<std::string> told;
  count.EventAnimated.Subscribe(amount.Get(),
                                [&](const std::string& text) { told.push_back(text); });
  count.SetNumber(uint64_t{2'000'000}, 0.5f);
  int frames = 0;
  while (count.IsRunning) {
    Step();
    ++frames;
  }
  count.EventAnimated.Unsubscribe(amount.Get());
  EXPECT_GE(told.size(), static_cast<size_t>(frames - 2));
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.front().find(','), 1U);  // With separators.
  EXPECT_EQ(count.CurrentNum, 2'000'000U);
  const WorldText& text = *amount->Get<WorldText>();
  EXPECT_EQ(text.GetText(), "2,000,000");
  // Thirteen characters fit at the largest size; a longer amount shrinks until it fits.
  count.SetNumber(uint64_t{1'234'567'890}, 0.0f);
  EXPECT_FLOAT_EQ(text.characterSize, Slot80_JackpotTextLimitter::MAX_SCALE);
  count.SetNumber(uint64_t{123'456'789'012'345}, 0.0f);
  EXPECT_LT(text.characterSize, Slot80_JackpotTextLimitter::MAX_SCALE);
  EXPECT_LT((15 * 0.209f + 4 * 0.076f) * text.characterSize, Slot80_JackpotTextLimitter::Limit);
}

// Its in-between amounts are rounded, a half to the even neighbour: a quarter of the way from 0 to
// 6 is 1.5, shown as 2 where a cut would show 1.
TEST_F(Slot80Test, AJackpotAmountRoundsItsInBetweenAmounts) {
  EnterGame();
  const Ref<Node> amount = m_machine->GetNode().Find("Stage/Jackpots/JP6/Amount");
  ASSERT_TRUE(amount);
  Slot80_JackpotTextCount& count = *amount->Get<Slot80_JackpotTextCount>();
  count.SetNumber(uint64_t{0}, 0.0f);
  const float frame = Clock::SmoothDelta();
  ASSERT_GT(frame, 0);
  std::vector<std::string> told;
  count.EventAnimated.Subscribe(amount.Get(),
                                [&](const std::string& text) { told.push_back(text); });
  count.SetNumber(uint64_t{6}, 4 * frame);
  while (count.IsRunning) Step();
  count.EventAnimated.Unsubscribe(amount.Get());
  ASSERT_GE(told.size(), 2U);
  EXPECT_EQ(told[0], "0");
  EXPECT_EQ(told[1], "2");
}

// The first five progressives start again from the pay's "prog"; the last two have no bit.
TEST_F(Slot80Test, AJackpotSetsItsProgressiveByItsBit) {
  EnterGame(R"("progn": 7, "progs": [5000, 2500, 1200, 600, 300, 150, 80])");
  SpinTo(
      Board({L, L, L, L, L, L, 1, 2, 4}),
      R"("pays": [{"line": -2, "pay": 1200, "bucks": 6, "jackpot": 4, "prog": 900}], "coin": 1000,
            "progn": 7, "progs": [5000, 2500, 1200, 600, 300, 150, 80])");
  RunToState(SlotState::ResultState);
  RunFor(0.3);
  EXPECT_EQ(m_model.progs.Get()[2], 900U);
  RunToState(SlotState::IdleState);

  SpinTo(Board({L, L, L, L, L, L, 1, 2, 4}),
         R"("pays": [{"line": -2, "pay": 80, "bucks": 6, "jackpot": 64, "prog": 70}], "coin": 1000,
            "progn": 7, "progs": [5000, 2500, 1200, 600, 300, 150, 80])");
  RunToState(SlotState::ResultState);
  RunFor(0.3);
  EXPECT_EQ(m_model.progs.Get()[6], 80U);
  RunToState(SlotState::IdleState);
}

// A jackpot and a pick on one spin: once the pick's win is counted the win box holds all that the
// spin paid, the jackpot with it, and the popups told of the jackpot alone.
TEST_F(Slot80Test, APickBesideAJackpotCountsTheWholeWin) {
  EnterGame(R"("progn": 7, "progs": [5000, 2500, 1200, 600, 300, 150, 80])");
  SpinTo(Board({L, L, C, L, L, C, L, L, C}),
         R"("pays": [{"line": -2, "pay": 1200, "bucks": 6, "jackpot": 4, "prog": 900},
                     {"line": -3, "pay": 400, "pos": 2}], "coin": 1000,
            "progn": 7, "progs": [5000, 2500, 1200, 600, 300, 150, 80])");
  ASSERT_TRUE(RunUntil([&] { return Machine().IsWaitingChoice(); }, 90));
  m_machine->StopSpin(true);
  ASSERT_TRUE(RunUntil([&] { return m_machine->GetCurrentState() == SlotState::IdleState; }, 30));
  std::vector<std::string> wins;
  for (const std::string& line : m_handler.TakeLog()) {
    if (line.starts_with("win ") || line.starts_with("popup coins") || line.starts_with("earn"))
      wins.push_back(line);
  }
  EXPECT_THAT(wins, testing::Contains("popup coins 1200"));
  ASSERT_FALSE(wins.empty());
  EXPECT_THAT(wins, testing::Contains("earn 1600"));
  // The last amount on the box, before the credit.
  const auto lastWin = std::ranges::find_if(
      wins.rbegin(), wins.rend(), [](const std::string& w) { return w.starts_with("win "); });
  ASSERT_NE(lastWin, wins.rend());
  EXPECT_EQ(*lastWin, "win 1600 at once");
}

// The jackpot's coin count closes itself after 12 s, not after the usual coin popup's time.
TEST_F(Slot80Test, TheJackpotsCoinsCountForTwelveSeconds) {
  EnterGame(R"("progn": 7, "progs": [5000, 2500, 1200, 600, 300, 150, 80])");
  SpinTo(
      Board({L, L, L, L, L, L, 1, 2, 4}),
      R"("pays": [{"line": -2, "pay": 1200, "bucks": 6, "jackpot": 4, "prog": 900}], "coin": 1000,
            "progn": 7, "progs": [5000, 2500, 1200, 600, 300, 150, 80])");
  RunToState(SlotState::IdleState);
  EXPECT_THAT(m_handler.TakeLog(), testing::Contains("popup coins 1200"));
  EXPECT_EQ(m_handler.lastCoinUpDuration, std::optional<float>(12));
}

}  // namespace
}  // namespace lumora
