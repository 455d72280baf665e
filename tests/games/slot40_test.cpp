#include "games/slot40/slot40.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <set>
#include <vector>

#include "app/net/user/user.h"
#include "framework/counting/animated_number_count.h"
#include "framework/popups/popup_manager.h"
#include "games/slot40/slot40_minigame.h"
#include "games/slot40/slot40_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/render/sprite.h"
#include "platform/services/facebook.h"
#include "platform/ui/text.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::Contains;
using testing::ElementsAre;
using Cell = Slot40_MinigamePopup::BonusPos;

constexpr int B = 8192;  // The bonus pepper.
constexpr int S = 4096;  // The scatter.

// Whether a node's sprite is drawn.
bool IsDrawn(const Node& node) {
  const Ref<Sprite> sprite = node.Get<Sprite>();
  return node.IsActiveInScene() && sprite->IsEnabled() && sprite->color.a > 0;
}

class Slot40Test : public GameTest {
 protected:
  Slot40& Machine() const { return *m_machine.As<Slot40>(); }
  Ref<Slot40_MinigamePopup> Bonus() const {
    return PopupManager::Instance().GetPopup<Slot40_MinigamePopup>();
  }

  // Plays a bonus game on `values` to its end, and keeps what its popup showed.
  void PlayBonus(const std::vector<int64_t>& values) {
    if (!m_machine) Enter(40);
    m_opened.clear();
    m_opening.Cancel();
    m_opening = PopupManager::Instance().EventOpenPopup.Subscribe(Callback<Popup&>::Unowned(
        [this](Popup& popup) { m_opened.push_back(popup.GetNode().Name()); }));
    SpinTo({B, 1, B, 2, B, 1, 2, 4, 8, 1, 2, 4, 8, 1, 2},
           fmt::format(R"("extras": [{}], "pays": [{{"line": -1, "pay": 100}}])",
                       fmt::join(values, ",")));
    ASSERT_TRUE(RunUntil([this] { return static_cast<bool>(Bonus()); }));
    m_popup = Bonus();
    // Each game opens on its intro, and the reels give way to the board with all that lies over
    // them: the highlight panel, which lights the peppers before the game, too.
    EXPECT_TRUE(m_popup->GetNode().Find("Intro")->IsActiveInScene());
    EXPECT_FALSE(Machine().reelController()->GetReel(0).GetNode().IsActiveSelf());
    EXPECT_FALSE(IsDrawn(*m_machine->GetNode().Find("Stage/Board/HighlightPanel")));
    ASSERT_TRUE(RunUntil([this] { return !m_popup->revealedValues().empty(); }, 120));
    m_total = &*m_popup->GetNode().Find("Total/Amount")->Get<AnimatedNumberCount>();
    // The result popup, if any, waits for its timer.
    ASSERT_TRUE(
        RunUntil([this] { return m_machine->GetCurrentState() == SlotState::IdleState; }, 300));
    m_log = m_handler.TakeLog({"popup"});
  }

  Ref<Slot40_MinigamePopup> m_popup;
  AnimatedNumberCount* m_total = nullptr;
  std::vector<std::string> m_log;
  std::vector<std::string> m_opened;  // The game's popups, by name.
  Subscription m_opening;
};

TEST(Slot40StepTest, AStepDropsFiveThreeTwoOneOrNone) {
  const int dropped[] = {0, 1, 2, 3, 3, 5, 5, 5};
  for (int remaining = 0; remaining < 8; ++remaining) {
    EXPECT_EQ(Slot40_MinigamePopup::SymbolsForStep(remaining), dropped[remaining]) << remaining;
  }
}

// How many steps a game of so many values takes, and how many symbols its board holds: the step
// that finds nothing left ends it, and a full board ends it at once. More values than cells, and
// fewer than the three starting symbols, play as many as there are cells or values.
TEST_F(Slot40Test, TheStepsDropUntilEveryValueHasASymbolOrTheBoardIsFull) {
  struct Case {
    int values;
    int steps;
    int symbols;
  };
  for (const Case c : {Case{3, 1, 3}, Case{8, 2, 8}, Case{9, 3, 9}, Case{15, 3, 15},
                       Case{17, 3, 15}, Case{2, 1, 2}}) {
    SCOPED_TRACE(c.values);
    std::vector<int64_t> values(c.values);
    std::iota(values.begin(), values.end(), 1);
    PlayBonus(values);
    if (HasFatalFailure()) return;
    EXPECT_EQ(m_popup->stepCount(), c.steps);
    EXPECT_EQ(static_cast<int>(m_popup->revealedCells().size()), c.symbols);
    // Each symbol takes the next value in board order, and the counter adds them up.
    EXPECT_EQ(m_popup->revealedValues(), std::vector(values.begin(), values.begin() + c.symbols));
    EXPECT_EQ(m_total->GetNumber(), c.symbols * (c.symbols + 1) / 2);
    EXPECT_THAT(m_log, ElementsAre());  // Nothing of the slot screen's.
    EXPECT_THAT(m_opened, ElementsAre("MinigamePopup", "MinigameResultPopup"));
  }
}

// The starting symbols stand on the top row of the first, third and fifth reel; the values go out
// reel by reel from the top, whatever order the symbols were dropped in; and after the jackpot the
// scan goes on down the same reel. The jackpot adds nothing, and its popup takes the result's
// place.
TEST_F(Slot40Test, ValuesGoOutInBoardOrderAndTheJackpotAddsNothing) {
  // A full board, so that the jackpot's reel has a symbol below it.
  const std::vector<int64_t> values{5, -2, 3, 8, 2, 4, 6, 1, 1, 1, 1, 1, 1, 1, 1};
  PlayBonus(values);
  const std::vector<Cell>& cells = m_popup->revealedCells();
  ASSERT_EQ(cells.size(), 15U);
  for (const Cell start : {Cell{0, 0}, Cell{2, 0}, Cell{4, 0}}) EXPECT_THAT(cells, Contains(start));
  EXPECT_TRUE(std::ranges::is_sorted(cells, [](const Cell& a, const Cell& b) {
    return a.reel != b.reel ? a.reel < b.reel : a.row < b.row;
  }));
  EXPECT_EQ(m_popup->revealedValues(), values);
  EXPECT_EQ(m_total->GetNumber(), 5 + 3 + 8 + 2 + 4 + 6 + 8);
  // The slot screen's jackpot popup, with the result's win; no big win and no bonus result.
  ASSERT_TRUE(m_model.spinResult);
  EXPECT_THAT(m_log, ElementsAre(fmt::format("popup jackpot {}", m_model.spinResult->totalWinCoin),
                                 "popup closed"));
  EXPECT_THAT(m_opened, ElementsAre("MinigamePopup"));
}

// A value below 0 that is not the jackpot's can only be damage: it is dropped, and the counter and
// the result popup's sum add up the others. (The model refuses an answer with a value beyond 2^53.)
TEST_F(Slot40Test, AValueOutOfRangeIsDropped) {
  PlayBonus({5, -7, -1, 4, -3});
  EXPECT_EQ(m_popup->revealedValues(), (std::vector<int64_t>{5, 0, 0, 4, 0}));
  EXPECT_EQ(m_total->GetNumber(), 9);
  EXPECT_THAT(m_log, ElementsAre());
  constexpr int64_t kHuge = std::numeric_limits<int64_t>::max();
  EXPECT_EQ(Slot40::SumOfBonusValues(Extras{5, -7, kHuge, 4, kHuge, -2}), 9);
  EXPECT_EQ(Slot40::BonusValue(-2), -2);
  EXPECT_EQ(Slot40::BonusValue((int64_t{1} << 53) - 1), (int64_t{1} << 53) - 1);
  EXPECT_EQ(Slot40::BonusValue(int64_t{1} << 53), std::nullopt);
}

// The bonus game hides the reels, their backdrop and their highlight panel, and gives them back
// when it closes.
TEST_F(Slot40Test, TheReelsComeBackAfterTheBonusGame) {
  PlayBonus({4, 7, 9});
  for (int reel = 0; reel < 5; ++reel) {
    EXPECT_TRUE(Machine().reelController()->GetReel(reel).GetNode().IsActiveSelf()) << reel;
  }
  EXPECT_TRUE(m_machine->GetNode().Find("Stage/Board/HighlightPanel")->IsActiveSelf());
}

// Bonus anticipation needs peppers on the first and third reels with none on the second; scatter
// anticipation scatters on the second and third. Under it every pepper lights as its reel lands,
// the first reel's too.
TEST_F(Slot40Test, AnticipationIsArmedByTheFirstReelsOfTheResult) {
  struct Case {
    Cells board;
    bool bonus;
    bool scatter;
  };
  const Case cases[] = {
      {{B, 1, B, 2, B, 1, 2, 4, 8, 1, 2, 4, 8, 1, 2}, true, false},
      {{B, B, B, 2, B, 1, 2, 4, 8, 1, 2, 4, 8, 1, 2}, false, false},
      {{1, S, S, 2, 4, 1, 2, 4, 8, 1, 2, 4, 8, 1, 2}, false, true},
      {{S, 1, S, 2, 4, 1, 2, 4, 8, 1, 2, 4, 8, 1, 2}, false, false},
  };
  Enter(40);
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{}", fmt::join(c.board, " ")));
    SpinTo(c.board);
    // The reel shows its landing over the look once it has landed, so the cells are caught as
    // they take it.
    std::set<int> lit;
    ASSERT_TRUE(RunUntil([&] {
      for (const int cell : CellsIn(SymbolState::ETC_1)) lit.insert(cell);
      return m_machine->GetCurrentState() == SlotState::ResultState;
    }));
    EXPECT_EQ(Machine().bonusWaiting(), c.bonus);
    EXPECT_EQ(Machine().scatterWaiting(), c.scatter);
    if (c.bonus) EXPECT_THAT(lit, ElementsAre(0, 2, 4));
    if (c.scatter) EXPECT_THAT(lit, ElementsAre(1, 2));
    if (!c.bonus && !c.scatter) EXPECT_THAT(lit, ElementsAre());
  }
}

// Entered again in a run of free spins (three of eight played), the game shows the run's title and
// counter at once, in place of the base game's title and signs. (The counter's figures follow the
// model through the slot screen, which this fixture has not.)
TEST_F(Slot40Test, ARunEnteredAgainShowsItsTitleAndCounterAtOnce) {
  Enter(40, R"("freegame": 1, "freespin": 8, "freeindx": 3, "totwin": 250)");
  ASSERT_EQ(m_machine->GetCurrentState(), SlotState::SpinState);
  const Node& machine = m_machine->GetNode();
  for (const char* path : {"Front/FeatureTitle", "Front/SpinsLeft"}) {
    EXPECT_TRUE(machine.Find(path)->IsActiveInScene()) << path;
  }
  for (const char* path : {"Front/Logo", "Front/Banner"}) {
    EXPECT_FALSE(machine.Find(path)->IsActiveInScene()) << path;
  }
}

// At a run's end the scatters on the reels light, also where the run was entered again and no
// symbols were saved.
TEST_F(Slot40Test, TheRunsEndLightsItsScattersAlsoWithoutSavedSymbols) {
  Enter(40, R"("freegame": 1, "freespin": 1, "freeindx": 0, "totwin": 0)");
  ASSERT_TRUE(RunUntil([&] { return m_machine->GetCurrentState() == SlotState::SpinState; }, 5));
  m_handler.AnswerWaiting(
      fmt::format(R"("syms": [{}], "freegame": 1, "freespin": 1, "freeindx": 1)",
                  fmt::join(std::vector<int>{1, 2, 4, 8, 1, 2, S, S, S, 4, 8, 1, 2, 4, 8}, ",")));
  ASSERT_TRUE(RunUntil(
      [] { return bool(PopupManager::Instance().GetPopup<Slot40_FreespinResultPopup>()); }, 20));
  RunFor(2);
  PopupManager::Instance().GetPopup<Slot40_FreespinResultPopup>()->Close();
  ASSERT_TRUE(RunUntil([&] { return CellsIn(SymbolState::HIT) == std::vector<int>{6, 7, 8}; }, 3));
}

// The popups write amounts as "$##,###": the dollar sign alone for 0. The run's result offers
// sharing to a player who is not a guest for a win of the total bet or more, and otherwise OK; the
// bonus result offers OK alone, with the sum of the values.
// The start of a run plays "win", and a second after it opens switches to its loop.
TEST_F(Slot40Test, TheFreeSpinPopupLoopsASecondAfterItOpens) {
  Enter(40);
  Ref<Slot40_FreespinPopup> popup;
  m_machine->StartRoutine(ShowNewPopupWith<Slot40_FreespinPopup>(
      *m_machine, "FreespinPopup", [&popup](Slot40_FreespinPopup& opened) {
        popup = opened;
        opened.Init(8, /*isStart=*/true, 30);
      }));
  ASSERT_TRUE(RunUntil([&popup] { return static_cast<bool>(popup); }));
  const auto playing = [&popup] {
    return popup->GetNode().Find("Body")->Get<Skeleton>()->Current()->Name();
  };
  EXPECT_EQ(playing(), "win");
  RunFor(0.8);
  EXPECT_EQ(playing(), "win");
  RunFor(0.4);
  EXPECT_EQ(playing(), "loop");
  popup->Close();
  RunFor(1);
}

// The start and the spins added play "win" and then loop; the results and the jackpot have no
// animation of their own and stand still.
TEST_F(Slot40Test, OnlyTheFreeSpinPopupPlaysAnAnimation) {
  Enter(40);
  for (const bool isStart : {true, false}) {
    EXPECT_THAT(BodyClipsWhileShowing(ShowNewPopup<Slot40_FreespinPopup>(
                    *m_machine, "FreespinPopup", int64_t{8}, isStart, 30.0f)),
                ElementsAre("win", "loop"))
        << isStart;
  }
  const Coins totalBet = m_model.totalBet.Get();
  EXPECT_THAT(BodyClipsWhileShowing(ShowNewPopup<Slot40_FreespinResultPopup>(
                  *m_machine, "FreespinResultPopup", totalBet, totalBet, 30.0f)),
              testing::Each(""));
  SpinResult bonus;
  bonus.totalWinCoin = 4500;
  bonus.extras = Extras{{5, 10, 30}};
  EXPECT_THAT(BodyClipsWhileShowing(ShowNewPopup<Slot40_MinigameResultPopup>(
                  *m_machine, "MinigameResultPopup", bonus, 30.0f)),
              testing::Each(""));
  EXPECT_THAT(BodyClipsWhileShowing(ShowNewPopup<Slot40_JackpotPopup>(*m_machine, "JackpotPopup",
                                                                      Coins{5000}, 30.0f)),
              testing::Each(""));
}

TEST_F(Slot40Test, ThePopupsWriteDollarsAndOfferShareOrOK) {
  Enter(40);
  const Coins totalBet = m_model.totalBet.Get();
  struct Shown {
    std::string amount;
    bool share;
    bool ok;
  };
  const auto open = [this](auto routine) {
    m_machine->StartRoutine(std::move(routine));
    RunFor(1);
    Popup& popup = *PopupManager::Instance().GetPopup(0);
    const Node& panel = *popup.GetNode().Find("Body/Panel");
    const Shown shown{panel.Find("Win/Coins")->Get<Text>()->GetText(),
                      panel.Find("Buttons/Share")->IsActiveSelf(),
                      panel.Find("Buttons/OK")->IsActiveSelf()};
    popup.Close();
    RunFor(1);
    return shown;
  };
  const auto runResult = [&](Coins coins) {
    return open(ShowNewPopup<Slot40_FreespinResultPopup>(*m_machine, "FreespinResultPopup", coins,
                                                         totalBet, 30.0f));
  };

  ASSERT_TRUE(User::Me().IsGuest());
  for (const Coins coins : {totalBet, Coins{0}}) {
    const Shown shown = runResult(coins);
    EXPECT_FALSE(shown.share) << coins;
    EXPECT_TRUE(shown.ok) << coins;
  }
  EXPECT_EQ(runResult(0).amount, "$");
  EXPECT_EQ(
      open(ShowNewPopup<Slot40_JackpotPopup>(*m_machine, "JackpotPopup", Coins{1234567}, 30.0f))
          .amount,
      "$1,234,567");

  SpinResult bonus;
  bonus.totalWinCoin = 4500;
  bonus.extras = Extras{{5, 10, 30}};
  m_machine->StartRoutine(
      ShowNewPopup<Slot40_MinigameResultPopup>(*m_machine, "MinigameResultPopup", bonus, 30.0f));
  RunFor(1);
  Popup& result = *PopupManager::Instance().GetPopup(0);
  EXPECT_EQ(result.GetNode().Find("Body/Panel/Win/Coins")->Get<Text>()->GetText(), "$4,500");
  EXPECT_EQ(result.GetNode().Find("Body/Panel/Win/Sum/Count")->Get<Text>()->GetText(), "45");
  EXPECT_FALSE(result.GetNode().Find("Body/Panel/Buttons/Share")->IsActiveSelf());
  EXPECT_TRUE(result.GetNode().Find("Body/Panel/Buttons/OK")->IsActiveSelf());
  result.Close();
  RunFor(1);

  Service<Facebook>().Init({}, {}, {});
  RunFor(1);
  User::Me().SetFBInfo(FBInfo{});
  ASSERT_FALSE(User::Me().IsGuest());
  const Shown atTheBet = runResult(totalBet);
  EXPECT_TRUE(atTheBet.share);
  EXPECT_FALSE(atTheBet.ok);
  const Shown belowIt = runResult(totalBet - 1);
  EXPECT_FALSE(belowIt.share);
  EXPECT_TRUE(belowIt.ok);
}

}  // namespace
}  // namespace lumora
