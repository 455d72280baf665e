#include "games/slot74/slot74.h"

#include <gmock/gmock.h>

#include "app/framework/scenes/vesk_scene.h"
#include "framework/popups/popup_manager.h"
#include "games/slot74/slot74_displays.h"
#include "games/slot74/slot74_mini_game.h"
#include "games/slot74/slot74_popups.h"
#include "games/slot74/slot74_rules.h"
#include "platform/animation/skeleton.h"
#include "platform/ui/canvas_group.h"
#include "slot/kit/displays/sprite_digits.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;

TEST(Slot74RulesTest, TheBetTellsWhichSymbolsAreGolden) {
  const std::pair<Coins, std::vector<int>> cases[] = {
      {0, {}},
      {999, {}},
      {1000, {64}},
      {1999, {64}},
      {2000, {64, 128}},
      {2999, {64, 128}},
      {3000, {64, 128, 256}},
      {4999, {64, 128, 256}},
      {5000, {64, 128, 256, 512}},
      {9999, {64, 128, 256, 512}},
      {10000, {64, 128, 256, 512, 1024}},
      {20000, {64, 128, 256, 512, 1024}},
  };
  for (const auto& [totalBet, golden] : cases) {
    EXPECT_EQ(Slot74_GoldenSymbolInfo::GetSymbolList(totalBet), golden) << totalBet;
  }
  EXPECT_TRUE(Slot74_GoldenSymbolInfo::At(3000).IsGolden(256));
  EXPECT_FALSE(Slot74_GoldenSymbolInfo::At(3000).IsGolden(512));
  EXPECT_FALSE(Slot74_GoldenSymbolInfo::At(20000).IsGolden(2048));
}

// Dividing the tier by the lines and dropping the rest can miss the tier: 10,000 on 30 lines is
// 333 a line, 9,990 in all, and the high symbol would not be golden. The line bet rounds up, and
// takes the least bet on offer that reaches it.
TEST(Slot74RulesTest, TheLineBetOfATierReachesTheTier) {
  const std::vector<Coins> exact{333, 334, 500};
  EXPECT_EQ(LineBetReaching(10000, 30, exact), 334);
  EXPECT_GE(LineBetReaching(10000, 30, exact) * 30, 10000);
  EXPECT_EQ(LineBetReaching(10000, 30, {}), 334);
  EXPECT_EQ(LineBetReaching(10000, 20, {}), 500);

  const std::vector<Coins> offered{10, 20, 50, 100, 200, 500, 1000, 2000};
  const std::pair<Coins, Coins> cases[] = {{1000, 50},  {2000, 100},  {3000, 200},
                                           {5000, 500}, {10000, 500}, {99999999, 2000}};
  for (const auto& [tier, lineBet] : cases) {
    EXPECT_EQ(LineBetReaching(tier, 20, offered), lineBet) << tier;
  }
  EXPECT_EQ(LineBetReaching(10000, 0, offered), 0);
}

TEST(Slot74RulesTest, TheBetChoiceButtonsGoFromTheTopTierDown) {
  EXPECT_EQ(TotalBetOfChoice(0), 10000);
  EXPECT_EQ(TotalBetOfChoice(1), 5000);
  EXPECT_EQ(TotalBetOfChoice(2), 3000);
  EXPECT_EQ(TotalBetOfChoice(3), 2000);
  EXPECT_EQ(TotalBetOfChoice(4), 1000);
  EXPECT_EQ(TotalBetOfChoice(-1), 0);
  EXPECT_EQ(TotalBetOfChoice(5), 0);
}

// With a total bet of 1,000 and a line bet of 10.
TEST(Slot74RulesTest, WinsGoInFourStepsBySize) {
  const std::pair<Coins, int> cases[] = {{0, 0},    {500, 0},  {501, 1},  {2000, 1},
                                         {2001, 2}, {5000, 2}, {5001, 3}, {99999, 3}};
  for (const auto& [win, step] : cases) EXPECT_EQ(Slot74WinStep(win, 1000, 10), step) << win;
  // Fifty line bets are step 0, unless they are also more than two total bets.
  EXPECT_EQ(Slot74WinStep(2000, 1000, 40), 0);
  EXPECT_EQ(Slot74WinStep(2500, 1000, 50), 2);
  EXPECT_FLOAT_EQ(Slot74WinDuration(0), 1.89f);
  EXPECT_FLOAT_EQ(Slot74WinDuration(1), 3.42f);
  EXPECT_FLOAT_EQ(Slot74WinDuration(2), 4.078f);
  EXPECT_FLOAT_EQ(Slot74WinDuration(3), 5.143f);
}

TEST(Slot74RulesTest, TheStartPopupOffersFiveKindsEachOpenedByAGoldenSymbol) {
  const int spins[] = {10, 11, 12, 13, 15};
  const int opens[] = {1024, 512, 256, 128, 64};
  for (int item = 0; item < 5; ++item) {
    EXPECT_EQ(FreeKindOfItem(item), item + 1);
    EXPECT_EQ(SpinsOfItem(item), spins[item]);
    EXPECT_EQ(GoldenSymbolOfItem(item), opens[item]);
  }
  EXPECT_EQ(RetriggerSkinOfKind(1), "10");
  EXPECT_EQ(RetriggerSkinOfKind(4), "13");
  EXPECT_EQ(RetriggerSkinOfKind(5), "15");
  EXPECT_EQ(RetriggerSkinOfKind(0), "");
  EXPECT_EQ(RetriggerSkinOfKind(6), "");
}

TEST(Slot74RulesTest, GoldenDigitsAreSpritesOfDigitsCommasAndPoints) {
  EXPECT_EQ(SpriteDigitTags("1,234"), "<sprite=1><sprite=10><sprite=2><sprite=3><sprite=4>");
  EXPECT_EQ(SpriteDigitTags("$ 1.5K"), "<sprite=1><sprite=11><sprite=5>");
  EXPECT_EQ(SpriteDigitTags("WIN"), "");
}

// The bets on offer in these tests: the line bets 10 to 500 on the game's three lines.
constexpr char kBets[] =
    R"("betrange": [{"unlockLevel": 1000, "betIndex": 0, "bets": [10, 100, 700, 1000, 2000, 4000]}])";
constexpr char kProgs[] = R"("progn": 4, "progs": [200000, 50000, 15000, 5000])";

class Slot74Test : public GameTest {
 protected:
  // Enough for the bet of 10,000 that entering sets.
  Slot74Test() { m_handler.coins = 100'000'000; }
  void EnterGame(const std::string& members = kBets) {
    Enter(74, members);
    // The symbols look for their machine in the running scene.
    m_machine->GetNode().SetParent(&Node::Create("Scene").Add<VeskScene>().GetNode());
  }
  Slot74& Machine() const { return *m_machine.As<Slot74>(); }
  // Whether the symbol at a cell of the server's order shows its golden look.
  bool ShowsGold(int cell) const {
    const int reel = cell % 5;
    const int row = 2 - cell / 5;
    Symbol& symbol = m_machine->reelController()->GetReel(reel).GetSymbol(row);
    const Ref<Node> gold = symbol.GetNode().Find("Gold");
    return gold && gold->IsActiveSelf();
  }
  Slot74_Top& Guardian() const {
    return *m_machine->GetNode().Find("Front/Guardian/Figure")->Get<Slot74_Top>();
  }
  Slot74_JackpotUI& Jackpots() const {
    return *m_machine->GetNode().Find("Front/Jackpots")->Get<Slot74_JackpotUI>();
  }
  float GroupAlpha(int group) const {
    return m_machine->GetNode()
        .Find("Front/Jackpots/Group" + std::to_string(group))
        ->Get<CanvasGroup>()
        ->Alpha();
  }
};

// Entering with a total bet below 10,000 asks for the least bet on offer that reaches it; on its
// three lines that is 4,000 a line.
TEST_F(Slot74Test, EnteringRaisesTheTotalBetTo10000) {
  EnterGame();
  EXPECT_EQ(m_model.lineBet.Get(), 4000u);
  EXPECT_EQ(m_model.totalBet.Get(), 12000u);
  ASSERT_TRUE(Machine().goldenSymInfo());
  EXPECT_THAT(Machine().goldenSymInfo()->GoldenSymbolList(), ElementsAre(64, 128, 256, 512, 1024));
}

// A golden symbol that lands shows its golden look, except the koi, which only a bet change
// gilds. A bet change gives the golden symbols of the new bet their look at once, and takes it from
// those that are no longer golden.
TEST_F(Slot74Test, ABetChangeTurnsTheGoldenLookOnAndOff) {
  EnterGame();
  SpinTo({64, 128, 256, 512, 1024, 1, 2, 4, 8, 16, 1, 2, 4, 8, 16});
  RunToState(SlotState::IdleState);
  EXPECT_FALSE(ShowsGold(0));
  for (const int cell : {1, 2, 3, 4}) EXPECT_TRUE(ShowsGold(cell)) << cell;
  EXPECT_FALSE(ShowsGold(5));

  m_machine->SetBet(1000);  // 3,000 in all: the koi, the fan and the lantern.
  RunFor(0.1);
  EXPECT_TRUE(ShowsGold(0));
  EXPECT_TRUE(ShowsGold(1));
  EXPECT_TRUE(ShowsGold(2));
  EXPECT_FALSE(ShowsGold(3));
  EXPECT_FALSE(ShowsGold(4));
}

constexpr char kPlainBoard[] = R"("syms": [1, 2, 4, 8, 16, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2])";

class Slot74PickTest : public Slot74Test {
 protected:
  // Three scrolls, and the pick of the start popup's item.
  void PickAndAnswer(int item, const std::string& answer) {
    EnterGame();
    SpinTo({4096, 1, 2, 4, 8, 1, 2, 4096, 8, 16, 1, 2, 4, 8, 4096}, R"("freegame": 2)");
    ASSERT_TRUE(RunUntil([] {
      return static_cast<bool>(PopupManager::Instance().GetPopup<Slot74_FreeSpinStartPopup>());
    }));
    const Ref<Slot74_FreeSpinStartPopup> popup =
        PopupManager::Instance().GetPopup<Slot74_FreeSpinStartPopup>();
    ASSERT_EQ(popup->items().size(), 5u);
    RunFor(0.5);  // Opened and set up.
    if (answer.empty()) {
      m_handler.ScriptEmptyAnswer();
    } else {
      m_handler.Script(answer);
    }
    popup->items()[item]->OnClick();
    popup->items()[item]->OnClick();  // A second click does nothing.
  }
  bool RetriggerShown() const {
    return static_cast<bool>(PopupManager::Instance().GetPopup<Slot74_FreeSpinRetriggerPopup>());
  }
};

// An answer that awards 25 spins for the pick of 15 shows the 15 while its spin turns, and then
// 25, as spins won again.
TEST_F(Slot74PickTest, AnAnswerAboveThePickShowsThePickFirstAndTheRestAsSpinsWonAgain) {
  PickAndAnswer(4, std::string(kPlainBoard) +
                       R"(, "freegame": 1, "freespin": 25, "freeindx": 1, "freekind": 5)");
  ASSERT_TRUE(RunUntil([this] { return Machine().isFirstPickRetriggerPending(); }));
  EXPECT_EQ(m_model.freeSpins.Get(), 15);
  EXPECT_EQ(m_model.mode.Get(), "freespin5");
  RunToState(SlotState::SpinState);
  EXPECT_EQ(m_model.freeSpins.Get(), 15);
  ASSERT_TRUE(RunUntil([this] { return RetriggerShown(); }));
  EXPECT_EQ(m_model.freeSpins.Get(), 25);
  EXPECT_FALSE(Machine().isFirstPickRetriggerPending());
}

// An answer that agrees with the pick leaves nothing pending, and shows the picked count.
TEST_F(Slot74PickTest, AnAnswerThatAgreesWithThePickAddsNothing) {
  PickAndAnswer(1, std::string(kPlainBoard) +
                       R"(, "freegame": 1, "freespin": 11, "freeindx": 1, "freekind": 2)");
  RunToState(SlotState::SpinState);
  EXPECT_FALSE(Machine().isFirstPickRetriggerPending());
  EXPECT_EQ(Machine().preFreeSpinCount(), 11);
  EXPECT_EQ(m_model.mode.Get(), "freespin2");
  RunToState(SlotState::EndResultState);
  EXPECT_FALSE(RetriggerShown());
  EXPECT_EQ(m_model.freeSpins.Get(), 11);
}

// A choice whose answer holds no spin takes the error path instead of waiting for ever.
TEST_F(Slot74PickTest, AChoiceWithoutAnAnswerTakesTheErrorPath) {
  PickAndAnswer(4, "");
  ASSERT_TRUE(RunUntil([this] {
    for (const std::string& line : m_handler.TakeLog({"failure"})) {
      if (!line.empty()) return true;
    }
    return false;
  }));
}

// The tiers of the bet choice popup set the least bet on offer that reaches them; the top tier
// leaves a bet that has reached it alone.
TEST_F(Slot74Test, ABetTierSetsTheLeastBetThatReachesIt) {
  EnterGame();
  ASSERT_EQ(m_model.totalBet.Get(), 12000u);
  Machine().OnBetChoice(0);
  RunFor(0.1);
  EXPECT_EQ(m_model.totalBet.Get(), 12000u);
  Machine().OnBetChoice(4);  // 1,000: 334 a line, so 700.
  RunFor(0.1);
  EXPECT_EQ(m_model.lineBet.Get(), 700u);
  Machine().OnBetChoice(-1);
  Machine().OnBetChoice(5);
  RunFor(0.1);
  EXPECT_EQ(m_model.lineBet.Get(), 700u);
  Machine().OnBetChoice(0);
  RunFor(0.1);
  EXPECT_EQ(m_model.lineBet.Get(), 4000u);
}

// In a run, a jackpot spin's line win shows the run's total less the jackpot: the total holds the
// line win already, which is not added to it again.
TEST_F(Slot74Test, AJackpotSpinOfARunShowsTheRunsTotalLessTheJackpot) {
  EnterGame(std::string(kBets) + ", " + kProgs +
            R"(, "freegame": 1, "freespin": 10, "freeindx": 3, "freekind": 2)");
  m_handler.AnswerWaiting(
      R"("syms": [64, 64, 64, 1, 2, 4, 8, 16, 1, 2, 4, 8, 16, 1, 2], "freegame": 1, "freespin": 10,
          "freeindx": 4, "freekind": 2, "progn": 4, "progs": [200000, 50000, 15000, 5000],
          "pays": [{"line": 0, "pay": 300, "pos": 7, "length": 3},
                   {"line": -2, "pay": 15000, "prog": 15000, "jackpot": 4}])");
  std::vector<std::string> log;
  ASSERT_TRUE(RunUntil([&] {
    for (std::string& line : m_handler.TakeLog({"win"})) log.push_back(std::move(line));
    return Machine().GetJackpotType() == Slot74::JackpotType::Minor && !log.empty();
  }));
  const Coins runTotal = m_model.totalFreespinWinCoin.Get();
  ASSERT_GE(runTotal, 15300u);
  EXPECT_THAT(log, testing::Contains("win " + std::to_string(runTotal - 15000)));
  EXPECT_THAT(log,
              testing::Not(testing::Contains("win " + std::to_string(runTotal + 300 - 15000))));
}

// A win shown longer than it counts hands its cells to the pay loop while the display still
// runs: the loop lights one pay at a time. A spin with a jackpot pay leaves its pays unlooped.
TEST_F(Slot74Test, AWinShownLongerThanItCountsLoopsItsPaysDuringTheDisplay) {
  EnterGame();
  constexpr char kTwoPays[] = R"("pays": [{"line": 0, "pay": 30, "pos": 7, "length": 3},
                                          {"line": 1, "pay": 30, "pos": 7168, "length": 3}])";
  const Cells board{64, 64, 64, 1, 2, 4, 8, 16, 1, 2, 128, 128, 128, 1, 2};
  SpinTo(board, kTwoPays);
  RunToState(SlotState::ResultState);
  RunFor(0.3);
  EXPECT_THAT(CellsIn(SymbolState::HIT), ElementsAre(0, 1, 2));
  RunToState(SlotState::IdleState);

  SpinTo(board, std::string(R"("pays": [{"line": 0, "pay": 30, "pos": 7, "length": 3},
                                         {"line": 1, "pay": 30, "pos": 7168, "length": 3},
                                         {"line": -2, "pay": 777, "prog": 777}])"));
  RunToState(SlotState::ResultState);
  RunFor(0.3);
  EXPECT_THAT(CellsIn(SymbolState::HIT), ElementsAre(0, 1, 2, 10, 11, 12));
}

// Once the pick board takes picks its lanterns float; a picked one stops where it is, the others
// go on, and after the game every lantern is back at its resting height.
TEST_F(Slot74Test, TheLanternsFloatUntilPickedAndRestAfterTheGame) {
  EnterGame(std::string(kBets) + ", " + kProgs);
  Slot74_MiniGameHUD& board = *m_machine->GetNode().Find("Front/Picks")->Get<Slot74_MiniGameHUD>();
  const auto heightOf = [&](int item) {
    return m_machine->GetNode()
        .Find("Front/Picks/Items/Row" + std::to_string(item / 3) + "/Item" +
              std::to_string(item % 3) + "/Skins")
        ->LocalPosition()
        .y;
  };
  SpinTo({1, 2, 4, 8, 16, 1, 2, 4, 8, 16, 1, 2, 4, 8, 16},
         R"("progn": 4, "progs": [200000, 50000, 15000, 5000],
            "pays": [{"line": -2, "pay": 15000, "prog": 16000, "jackpot": 4}])");
  ASSERT_TRUE(RunUntil([&] { return board.IsMinigameReady(); }));
  RunFor(2);
  EXPECT_GT(heightOf(0), 0.5f);
  EXPECT_GT(heightOf(11), 0.5f);
  EXPECT_TRUE(board.IsFloating(11));

  ASSERT_TRUE(board.FlipItem());
  RunFor(0.05);
  const float picked = heightOf(0);
  const float other = heightOf(1);
  RunFor(0.4);
  EXPECT_FALSE(board.IsFloating(0));
  EXPECT_FLOAT_EQ(heightOf(0), picked);
  EXPECT_NE(heightOf(1), other);

  // The board picks the rest for the player after its wait, and its popups close by themselves.
  ASSERT_TRUE(RunUntil([&] { return m_machine->GetCurrentState() == SlotState::IdleState; }, 300));
  for (int item = 0; item < 12; ++item) EXPECT_FLOAT_EQ(heightOf(item), 0) << item;
}

// A wild that stops on the fourth or fifth reel holds the result for its spark; one further left
// only flies. The guardian collects the spark.
TEST_F(Slot74Test, AWildOnTheLastReelsHoldsTheResultForItsSpark) {
  EnterGame();
  SpinTo({1, 2, 2048, 4, 8, 1, 2, 4, 8, 16, 1, 2, 4, 8, 16});
  RunToState(SlotState::ResultState);
  EXPECT_FALSE(Machine().hasWild());
  RunToState(SlotState::IdleState);
  RunFor(1.5);
  EXPECT_GE(Guardian().collectsPlayed(), 1);

  SpinTo({1, 2, 4, 2048, 8, 1, 2, 4, 8, 16, 1, 2, 4, 8, 16});
  RunToState(SlotState::ResultState);
  EXPECT_TRUE(Machine().hasWild());
}

// Collect asked for twice within 0.625 s plays once; later it plays again.
TEST_F(Slot74Test, TheGuardianCollectsOnceWithinItsReplayTime) {
  EnterGame();
  const int before = Guardian().collectsPlayed();
  Guardian().SetCollect();
  RunFor(0.3);
  Guardian().SetCollect();
  EXPECT_EQ(Guardian().collectsPlayed(), before + 1);
  RunFor(0.4);
  Guardian().SetCollect();
  EXPECT_EQ(Guardian().collectsPlayed(), before + 2);
  Guardian().SetDefault();
  EXPECT_EQ(Guardian().state(), Slot74_Top::SkelState::Default);
}

// A won Major holds the group of Grand and Major; no jackpot only stops the turns.
TEST_F(Slot74Test, AWonJackpotHoldsItsGroupUntilTheNextSpin) {
  EnterGame(std::string(kBets) + ", " + kProgs);
  Jackpots().StartJackpotAnimation(static_cast<int>(Slot74::JackpotType::Minor));
  EXPECT_FLOAT_EQ(GroupAlpha(1), 1);
  EXPECT_FLOAT_EQ(GroupAlpha(0), 0);
  EXPECT_EQ(Jackpots().highlightedTier(), 2);
  RunFor(10);
  EXPECT_FLOAT_EQ(GroupAlpha(1), 1);
  Jackpots().StartJackpotAnimation(static_cast<int>(Slot74::JackpotType::Major));
  EXPECT_FLOAT_EQ(GroupAlpha(0), 1);
  EXPECT_EQ(Jackpots().highlightedTier(), 1);
  Jackpots().StopJackpotAnimation();
  EXPECT_EQ(Jackpots().highlightedTier(), JackpotHUD::kNoTier);
  Jackpots().StartJackpotAnimation(static_cast<int>(Slot74::JackpotType::NONE));
  EXPECT_EQ(Jackpots().highlightedTier(), JackpotHUD::kNoTier);
  EXPECT_FALSE(Jackpots().blink);
}

}  // namespace
}  // namespace lumora
