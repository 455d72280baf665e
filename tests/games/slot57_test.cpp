#include "games/slot57/slot57.h"

#include <fmt/format.h>

#include "app/net/user/user.h"
#include "framework/popups/popup_manager.h"
#include "platform/services/facebook.h"
#include "platform/ui/image.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

constexpr int X2 = 4096;
constexpr int X3 = 8192;
constexpr int X5 = 16384;
constexpr int SEVEN = 1024;
constexpr int kMiddleRow = 0b11111 << 5;

std::string Pay(Coins pay, Coins ori, int multiply, int line = 1, int cells = kMiddleRow) {
  return fmt::format(R"("pays": [{{"line": {}, "pay": {}, "ori": {}, "mul": {}, "pos": {}}}])",
                     line, pay, ori, multiply, cells);
}

// A lone multiplier takes the base to m times it in one step. Several add up, each bringing the
// amount to the base times the sum so far, and the last lands on the win whatever the remainder:
// adding three and five times a base of 10 would end an x3 and an x5 on 90 instead of 80.
TEST(Slot57MultiplierTest, TheStepsEndOnTheWin) {
  struct Case {
    std::vector<int> multipliers;
    Coins base, win;
    std::vector<Coins> steps;
  };
  const Case cases[] = {
      {{5}, 200, 1000, {800}},
      {{2}, 500, 1000, {500}},
      {{3, 5}, 10, 80, {20, 50}},
      {{2, 2}, 25, 100, {25, 50}},
      {{3}, 83, 250, {167}},  // 250 / 3 leaves a remainder.
      {{5, 3, 2}, 10, 105, {40, 30, 25}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Slot57::MultiplierSteps(c.multipliers, c.base, c.win), c.steps)
        << testing::PrintToString(c.multipliers);
  }
}

TEST(Slot57BoardTest, TheFormulaAndThePayout) {
  struct Case {
    int symbol;
    Coins payout, sympay;
    int multiply;
    std::string text;
  };
  const Case cases[] = {
      {32, 1200, 12, 0, "PAYS 12 = 1,200"},
      {32768, 200, 2, 0, "SCATTER PAYS 2 = 200"},
      {32768, 200, 2, 3, "PAYS 2 * (3) = 200"},
      {1, 250, 25, 5, "PAYS 25 * (5) = 250"},
      {4, 0, 0, 0, "PAYS 0 = "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Slot57_GameBoardHUD::PayFormula(c.symbol, c.payout, c.sympay, c.multiply), c.text);
  }
  EXPECT_EQ(Slot57_GameBoardHUD::PayoutText(false, 12345), "GAME PAYS  12,345");
  EXPECT_EQ(Slot57_GameBoardHUD::PayoutText(true, 12345), "FREE GAMES PAYS  12,345");
  EXPECT_EQ(Slot57_GameBoardHUD::PayoutText(true, 0), "FREE GAMES PAYS  ");
}

class Slot57Test : public GameTest {
 protected:
  Slot57Test() { Enter(57); }
  Slot57& Machine() const { return *m_machine.As<Slot57>(); }
  Slot57_GameBoardHUD& Board() const {
    return *m_machine->GetNode().Find("Front/GameBoard")->Get<Slot57_GameBoardHUD>();
  }
  void SpinToResult(const Cells& board, const std::string& members) {
    SpinTo(board, members);
    RunToState(SlotState::EndSpinState);
    m_handler.TakeLog();
    RunToState(SlotState::ResultState);
  }
};

// One x5 and a win of 250: the board shows 50 first, the pay before the multiplier, then 250.
TEST_F(Slot57Test, ALoneMultiplierRaisesTheBaseToTheWin) {
  SpinToResult({1, 2, 4, 8, 16, 1, 1, X5, 1, 1, 4, 8, 16, 32, 64}, Pay(250, 50, 5));
  RunFor(0.2);
  EXPECT_EQ(Machine().multiply(), 5u);
  EXPECT_EQ(Machine().multiplierCount(), 1);
  EXPECT_EQ(Board().StatusText(), "WINNER !");
  EXPECT_EQ(Board().FormulaText(), "PAYS 5 * (5) = 50");
  EXPECT_EQ(Board().PayoutShown(), "GAME PAYS  50");
  EXPECT_EQ(m_handler.TakeLog({"win"}), (std::vector<std::string>{"win 50"}));
  // The pay's cells go over to the multiplier's look while the base is shown.
  EXPECT_EQ(CellsIn(SymbolState::ETC_1), (Cells{5, 6, 7, 8, 9}));
  RunToState(SlotState::IdleState);
  EXPECT_EQ(Board().PayoutShown(), "GAME PAYS  250");
  EXPECT_EQ(m_handler.TakeLog({"win", "earn"}), (std::vector<std::string>{"win 250", "earn 250"}));
}

// An x3 and an x5 with a remainder: the last step still lands on the win.
TEST_F(Slot57Test, MultipliersThatAddUpEndOnTheWin) {
  SpinToResult({1, 2, 4, 8, 16, 2, X3, 2, X5, 2, 4, 8, 16, 32, 64}, Pay(250, 30, 8));
  RunToState(SlotState::IdleState);
  EXPECT_EQ(Machine().multiply(), 8u);
  EXPECT_EQ(m_handler.TakeLog({"win"}), (std::vector<std::string>{"win 31", "win 93", "win 250"}));
  EXPECT_EQ(Board().PayoutShown(), "GAME PAYS  250");
}

// Without a multiplier the pay is shown undivided, with its short formula, and in one report.
TEST_F(Slot57Test, APlainWinIsShownUndivided) {
  SpinToResult({1, 2, 4, 8, 16, 32, 32, 32, 1, 2, 4, 8, 16, 2, 64},
               Pay(120, 120, 0, 1, 0b111 << 5));
  RunToState(SlotState::IdleState);
  EXPECT_EQ(Machine().multiply(), 0u);
  EXPECT_EQ(Board().FormulaText(), "PAYS 12 = 120");
  EXPECT_EQ(Board().PayoutShown(), "GAME PAYS  120");
  EXPECT_EQ(m_handler.TakeLog({"win"}), (std::vector<std::string>{"win 120"}));
  EXPECT_TRUE(Machine().isWinState());
}

// On a big win of sevens the seven shows big for 2.2 s first, lower outside free games; a small
// win of sevens does not bring it up.
TEST_F(Slot57Test, TheBigSevenShowsOnlyForABigWinOfSevens) {
  const Ref<Node> seven = m_machine->GetNode().Find("Stage/BigSeven");
  SpinToResult({1, 2, 4, 8, 16, SEVEN, SEVEN, SEVEN, 1, 2, 4, 8, 16, 2, 64},
               Pay(30, 30, 0, 1, 0b111 << 5));
  RunFor(0.3);
  EXPECT_FALSE(seven->IsActiveSelf());
  RunToState(SlotState::IdleState);

  SpinToResult({1, 2, 4, 8, 16, SEVEN, SEVEN, SEVEN, SEVEN, SEVEN, 4, 8, 16, 2, 64},
               Pay(5000, 5000, 0));
  RunFor(0.3);
  EXPECT_TRUE(seven->IsActiveSelf());
  EXPECT_FLOAT_EQ(seven->LocalPosition().y, -0.7f);
  EXPECT_FLOAT_EQ(seven->LocalPosition().z, -10);
  EXPECT_FALSE(Board().IsPayLinesShown());  // The win display waits for it.
  RunFor(2.1);
  EXPECT_TRUE(Board().IsPayLinesShown());
  EXPECT_EQ(Board().FormulaText(), "PAYS 500 = 5,000");
}

// The prompts take turns every 5 s while the machine idles without a win, and a spin's own text is
// never written over.
TEST_F(Slot57Test, TheIdlePromptsAlternateUntilASpin) {
  RunFor(0.1);
  EXPECT_EQ(Board().StatusText(), "PRESS SPIN BUTTON TO PLAY");
  RunFor(5);
  EXPECT_EQ(Board().StatusText(), "BET MULTIPLIER 10");
  RunFor(5);
  EXPECT_EQ(Board().StatusText(), "PRESS SPIN BUTTON TO PLAY");
  RunFor(4.5);
  // The answer comes late, so that the reels turn past the prompt's next turn.
  m_machine->Spin();
  RunFor(1);
  EXPECT_EQ(Board().StatusText(), "GOOD LUCK !");
  EXPECT_FALSE(Board().IsPayLinesShown());
  EXPECT_FALSE(Board().IsPayOutShown());
  RunFor(5);
  EXPECT_EQ(Board().StatusText(), "GOOD LUCK !");
  m_handler.AnswerWaiting(R"("syms": [1, 2, 4, 8, 16, 2, 4, 8, 16, 32, 4, 8, 16, 32, 64])");
  RunToState(SlotState::IdleState);
}

// The first free spin turns through the intro, which gives the reels their free-game look, and no
// stop reaches the reels meanwhile.
TEST_F(Slot57Test, TheFirstFreeSpinPlaysTheIntroAndCannotBeStopped) {
  constexpr int B = Slot57::kScatter;
  SpinTo({B, 2, 4, 8, 16, 2, 4, B, 16, 32, 4, 8, 16, 32, B},
         R"("freegame": 1, "freespin": 8, "freeindx": 0)");
  ASSERT_TRUE(RunUntil(
      [] { return static_cast<bool>(PopupManager::Instance().GetPopup<Slot57_FreespinPopup>()); }));
  const Node& machine = m_machine->GetNode();
  EXPECT_EQ(Board().StatusText(), "PRESS SPIN BUTTON TO START FREE GAMES !");
  m_handler.Script(R"("syms": [1, 2, 4, 8, 16, 2, 4, 8, 16, 32, 4, 8, 16, 32, 64],)"
                   R"( "freegame": 1, "freespin": 8, "freeindx": 1)");
  PopupManager::Instance().GetPopup<Slot57_FreespinPopup>()->Close();
  RunToState(SlotState::SpinState);
  EXPECT_TRUE(Machine().isStartFreespin());
  EXPECT_TRUE(machine.Find("Front/WaysNormal")->IsActiveSelf());
  RunFor(1);
  m_machine->StopSpin(true);
  RunFor(2.5);
  EXPECT_TRUE(m_machine->reelController()->IsSpin());
  EXPECT_TRUE(machine.Find("Stage/Board/Looks/FreeBack")->IsActiveSelf());
  EXPECT_FALSE(machine.Find("Stage/Board/Looks/NormalBack")->IsActiveSelf());
  EXPECT_TRUE(machine.Find("Front/WaysFree")->IsActiveSelf());
  EXPECT_FALSE(machine.Find("Front/WaysNormal")->IsActiveSelf());
  EXPECT_FALSE(machine.Find("Front/Banner")->IsActiveSelf());
  EXPECT_TRUE(machine.Find("Front/WildIntro")->IsActiveSelf());
  RunFor(4);
  EXPECT_FALSE(Machine().isStartFreespin());
  EXPECT_FALSE(machine.Find("Front/WildIntro")->IsActiveSelf());
  RunToState(SlotState::ResultState);
}

// In free games the big seven stands in the middle of the reels.
class Slot57RunTest : public GameTest {};

TEST_F(Slot57RunTest, TheBigSevenStandsInTheMiddleInFreeGames) {
  Enter(57, R"("freegame": 1, "freespin": 8, "freeindx": 3, "totwin": 250)");
  m_handler.AnswerWaiting(
      R"("freegame": 1, "freespin": 8, "freeindx": 4, "totwin": 5250,)"
      R"( "syms": [1, 2, 4, 8, 16, 1024, 1024, 1024, 1024, 1024, 4, 8, 16, 2, 64], )" +
      Pay(5000, 5000, 0));
  RunToState(SlotState::ResultState);
  RunFor(0.3);
  const Ref<Node> seven = m_machine->GetNode().Find("Stage/BigSeven");
  EXPECT_TRUE(seven->IsActiveSelf());
  EXPECT_FLOAT_EQ(seven->LocalPosition().y, 0);
  EXPECT_FLOAT_EQ(seven->LocalPosition().z, -10);
}

// A pay whose cells all hold wilds has no symbol: the image gets the sprite named 0, of which
// there is none.
TEST_F(Slot57Test, APayOfWildsAloneHasNoSymbol) {
  SpinToResult({1, 2, 4, 8, 16, 2048, 2048, X2, 1, 2, 4, 8, 16, 2, 64},
               Pay(60, 30, 2, 1, 0b111 << 5));
  RunFor(0.2);
  EXPECT_TRUE(Board().IsPayLinesShown());
  EXPECT_FALSE(Board().GetSymbolSprite(0));
  EXPECT_FALSE(
      m_machine->GetNode().Find("Front/GameBoard/PayLines/Symbol")->Get<Image>()->GetPicture());
  EXPECT_TRUE(Board().GetSymbolSprite(32));
}

// The run's result goes at once when its share answers or its timer runs out; only its own
// buttons and Space take the half-second fade.
TEST_F(Slot57Test, TheResultGoesAtOnceOnAShareOrItsTimer) {
  Service<Facebook>().Init({}, {}, {});
  RunFor(1);
  User::Me().SetFBInfo(FBInfo{});
  ASSERT_FALSE(User::Me().IsGuest());
  struct Case {
    const char* how;
    float closeAfter;
    bool shares;
  };
  for (const Case c : {Case{"share", 30, true}, Case{"timer", 1, false}}) {
    Ref<Slot57_FreespinResultPopup> shown;
    const RoutineHandle showing =
        m_machine->StartRoutine(ShowNewPopupWith<Slot57_FreespinResultPopup>(
            *m_machine, "FreespinResultPopup", [&](Slot57_FreespinResultPopup& popup) {
              shown = &popup;
              popup.Init(5000, 100, c.closeAfter);
            }));
    ASSERT_TRUE(RunUntil([&shown] { return bool(shown); }));
    RunFor(c.shares ? 1.2 : 0.9);
    if (c.shares) shown->Share();
    // The share answers on a later frame; the timer runs out at 1 s.
    RunFor(0.2);
    EXPECT_FALSE(showing.IsRunning()) << c.how;
    RunFor(1);
  }
}

// Neither popup plays anything on its frame: the start, the games added and the run's result are
// at rest for as long as they are shown.
TEST_F(Slot57Test, ThePopupsFramesStayAtRest) {
  for (const bool isStart : {true, false}) {
    EXPECT_THAT(BodyClipsWhileShowing(ShowNewPopup<Slot57_FreespinPopup>(
                    *m_machine, "FreespinPopup", int64_t{10}, isStart, 30.0f)),
                testing::Each(""))
        << isStart;
  }
  EXPECT_THAT(BodyClipsWhileShowing(ShowNewPopup<Slot57_FreespinResultPopup>(
                  *m_machine, "FreespinResultPopup", Coins{5000}, Coins{100}, 30.0f)),
              testing::Each(""));
}

}  // namespace
}  // namespace lumora
