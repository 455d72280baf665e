#include "games/slot74/slot74.h"

#include <gmock/gmock.h>

#include <map>

#include "app/core/constants.h"
#include "app/framework/scenes/vesk_scene.h"
#include "framework/popups/popup_manager.h"
#include "framework/sound/sound_manager.h"
#include "games/slot74/slot74_displays.h"
#include "games/slot74/slot74_mini_game.h"
#include "games/slot74/slot74_popups.h"
#include "games/slot74/slot74_rules.h"
#include "platform/animation/skeleton.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas_group.h"
#include "slot/kit/displays/sprite_digits.h"
#include "slot/kit/popups/show_popup.h"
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

// The golden look is one of resting, winning and standing by a win: a symbol lands, and stays after
// a spin that wins nothing, in its plain face. A bet change gives the golden symbols of the new bet
// their look at once, and takes it from those that are no longer golden; a win shows it on the
// golden symbols that landed, except the koi, which only a bet change gilds.
TEST_F(Slot74Test, ABetChangeTurnsTheGoldenLookOnAndOff) {
  EnterGame();
  SpinTo({64, 128, 256, 512, 1024, 1, 2, 4, 8, 16, 1, 2, 4, 8, 16});
  RunToState(SlotState::IdleState);
  for (const int cell : {0, 1, 2, 3, 4, 5}) EXPECT_FALSE(ShowsGold(cell)) << cell;

  m_machine->SetBet(1000);  // 3,000 in all: the koi, the fan and the lantern.
  RunFor(0.1);
  EXPECT_TRUE(ShowsGold(0));
  EXPECT_TRUE(ShowsGold(1));
  EXPECT_TRUE(ShowsGold(2));
  EXPECT_FALSE(ShowsGold(3));
  EXPECT_FALSE(ShowsGold(4));

  // Three lanterns on the middle line win, the koi and the fan beside them do not.
  SpinTo({1, 2, 4, 8, 16, 256, 256, 256, 64, 128, 2, 4, 8, 16, 1},
         R"("pays": [{"line": 1, "pay": 300, "pos": 224}])");
  ASSERT_TRUE(RunUntil([&] { return m_machine->GetCurrentState() == SlotState::ResultState; }));
  RunFor(0.3);
  EXPECT_THAT(CellsIn(SymbolState::HIT), ElementsAre(5, 6, 7));
  for (const int cell : {5, 6, 7}) EXPECT_TRUE(ShowsGold(cell)) << cell;
  EXPECT_FALSE(ShowsGold(8));
  EXPECT_TRUE(ShowsGold(9));
  RunToState(SlotState::IdleState);
}

// The golden face stays inside the reels' window as the plain one does: above and below it, where
// the strip's neighbours wait, nothing of it shows.
TEST_F(Slot74Test, TheGoldenFaceIsKeptInsideTheWindow) {
  EnterGame();
  SpinTo({64, 128, 256, 512, 1024, 64, 128, 256, 512, 1024, 64, 128, 256, 512, 1024});
  RunToState(SlotState::IdleState);
  m_machine->SetBet(1000);  // 3,000 in all: the koi, the fan and the lantern are gilded at once.
  RunFor(0.1);
  int gilded = 0;
  for (int r = 0; r < m_machine->reelController()->GetCount(); ++r) {
    const Reel& reel = m_machine->reelController()->GetReel(r);
    for (int i = 0; i < reel.SymbolListCount(); ++i) {
      const Ref<Node> gold = reel.GetSymbolIncludeExtraSymbols(i).GetNode().Find("Gold");
      if (!gold || !gold->IsActiveSelf()) continue;
      ++gilded;
      for (const auto& part : gold->GetAllInChildren<Renderer>(Inactive::Include)) {
        EXPECT_TRUE(part->masked) << "reel " << r << ", position " << i << ": "
                                  << part->GetNode().Path();
      }
    }
  }
  EXPECT_GE(gilded, 9);
}

constexpr char kPlainBoard[] = R"("syms": [1, 2, 4, 8, 16, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2])";

// A scatter that a stopped spin lands is heard as one that lands by itself.
TEST_F(Slot74Test, AStoppedSpinStillSoundsItsScatters) {
  EnterGame();
  SpinTo({4096, 4096, 2, 4, 8, 1, 2, 4, 8, 16, 1, 2, 4, 8, 16});
  RunFor(0.2);
  m_machine->StopSpin(true);
  bool heard = false;
  EXPECT_TRUE(RunUntil([&] {
    heard = heard || IsPlaying("ScatterWaitSFX");
    return m_machine->GetCurrentState() == SlotState::ResultState;
  }));
  EXPECT_TRUE(heard);
  RunToState(SlotState::IdleState);
}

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

// The board that started a run comes back after it with its scatters lit once, without a
// sound; they stay lit until the next spin and are not lit again.
TEST_F(Slot74PickTest, TheScattersOfTheBoardPutBackLightOnce) {
  PickAndAnswer(0, std::string(kPlainBoard) +
                       R"(, "freegame": 1, "freespin": 10, "freeindx": 10, "freekind": 1)");
  const auto endPopup = [] { return PopupManager::Instance().GetPopup<Slot74_FreeSpinEndPopup>(); };
  ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(endPopup()); }, 60));
  RunFor(1);
  endPopup()->Close();
  ASSERT_TRUE(RunUntil([&] { return !endPopup(); }, 10));
  RunFor(0.3);
  const Ref<Symbol> scatter = m_machine->reelController()->FindSymbol({0, 2});
  ASSERT_TRUE(scatter);
  ASSERT_EQ(scatter->ID(), 4096);
  EXPECT_EQ(scatter->GetState(), SymbolState::HIT);
  int lookedAgain = 0;
  scatter->OnChageState.Subscribe(this, [&lookedAgain](const SymbolParam&) { ++lookedAgain; });
  RunFor(3 * m_machine->symbolAnimationTime);
  EXPECT_EQ(lookedAgain, 0);
  EXPECT_EQ(scatter->GetState(), SymbolState::HIT);
  scatter->OnChageState.Unsubscribe(this);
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
// runs: the loop lights one pay at a time, also where a pay on line -2 names no jackpot.
TEST_F(Slot74Test, AWinShownLongerThanItCountsLoopsItsPaysDuringTheDisplay) {
  EnterGame();
  const Cells board{64, 64, 64, 1, 2, 4, 8, 16, 1, 2, 128, 128, 128, 1, 2};
  constexpr char kTwoPays[] = R"({"line": 0, "pay": 30, "pos": 7, "length": 3},
                                 {"line": 1, "pay": 30, "pos": 7168, "length": 3})";
  const auto onePayLit = [this] {
    const Cells lit = CellsIn(SymbolState::HIT);
    return lit == Cells{0, 1, 2} || lit == Cells{10, 11, 12};
  };
  for (const bool offTheLines : {false, true}) {
    // The answer keeps the line bet of 4,000 that entering set.
    SpinTo(board, std::string(R"("bet": 4000, "pays": [)") + kTwoPays +
                      (offTheLines ? R"(, {"line": -2, "pay": 777, "prog": 777}])" : "]"));
    RunToState(SlotState::ResultState);
    EXPECT_TRUE(RunUntil(onePayLit, 1.5)) << offTheLines;
    EXPECT_EQ(m_machine->GetCurrentState(), SlotState::ResultState) << offTheLines;
    RunToState(SlotState::IdleState);
  }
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

// The win step weighs the win on the lines: a scatter's pay of two and a half total bets beside
// a line win of 30 leaves the display at the first step's 1.89 s, with the first step's sound.
// The answer keeps the line bet of 4,000 that entering set.
TEST_F(Slot74Test, TheWinStepWeighsTheWinOnTheLinesAlone) {
  EnterGame();
  SpinTo({64, 64, 64, 1, 2, 4, 8, 16, 1, 2, 4, 8, 16, 1, 2},
         R"("bet": 4000, "pays": [{"line": 0, "pay": 30, "pos": 7, "length": 3},
                              {"line": -1, "pay": 30000, "pos": 1}])");
  RunToState(SlotState::ResultState);
  RunFor(0.2);
  EXPECT_FLOAT_EQ(Machine().winDuration(), 1.89f);
  EXPECT_TRUE(IsPlaying("WinPopupSFX", 0));
  EXPECT_FALSE(IsPlaying("WinPopupSFX", 2));
  // The second step's display would still show at 4 s.
  RunFor(2.3f);
  EXPECT_NE(m_machine->GetCurrentState(), SlotState::ResultState);
  RunToState(SlotState::IdleState);
}

// A skip at once still leaves the win display and its sound a third of a second.
TEST_F(Slot74Test, ASkippedWinStillShowsForAThirdOfASecond) {
  EnterGame();
  SpinTo({64, 64, 64, 1, 2, 4, 8, 16, 1, 2, 4, 8, 16, 1, 2},
         R"("pays": [{"line": 0, "pay": 30, "pos": 7, "length": 3}])");
  RunToState(SlotState::ResultState);
  m_machine->StopSpin(/*forceStop=*/true);
  RunFor(0.2);
  EXPECT_EQ(m_machine->GetCurrentState(), SlotState::ResultState);
  EXPECT_TRUE(IsPlaying("WinPopupSFX", 0));
  RunFor(0.5);
  EXPECT_NE(m_machine->GetCurrentState(), SlotState::ResultState);
}

// The pays of a big line win beside a jackpot are replayed behind the big win's popup, a pay at a
// time, before the pick board opens.
TEST_F(Slot74Test, ABigLineWinBesideAJackpotReplaysItsPays) {
  EnterGame(std::string(kBets) + ", " + kProgs);
  SpinTo({64, 64, 64, 1, 2, 4, 8, 16, 1, 2, 128, 128, 128, 1, 2},
         R"("progn": 4, "progs": [200000, 50000, 15000, 5000],
            "pays": [{"line": 0, "pay": 60000, "pos": 7, "length": 3},
                     {"line": 1, "pay": 60000, "pos": 7168, "length": 3},
                     {"line": -2, "pay": 15000, "prog": 16000, "jackpot": 4}])");
  RunToState(SlotState::ResultState);
  RunFor(0.3);
  EXPECT_THAT(CellsIn(SymbolState::HIT), ElementsAre(0, 1, 2, 10, 11, 12));
  EXPECT_THAT(m_handler.TakeLog({"popup"}), testing::Contains("popup big win 120000"));
  ASSERT_TRUE(RunUntil(
      [this] {
        const Cells lit = CellsIn(SymbolState::HIT);
        return lit == Cells{0, 1, 2} || lit == Cells{10, 11, 12};
      },
      8));
}

// In a run, the big win's popup beside a jackpot counts the box to the run's total, which is lent
// the total less the jackpot while it shows: the jackpot is not given away before its board. The
// box counts it in the usual time of a win (1 s in the game's template), whatever the popup's own
// count, also when the player skips that. A big win of the run without a jackpot opens the
// engine's popup, and the box keeps that popup's pace.
TEST_F(Slot74Test, TheBigWinPopupOfARunsJackpotSpinCountsTheRunLessTheJackpot) {
  EnterGame(std::string(kBets) + ", " + kProgs +
            R"(, "freegame": 1, "freespin": 10, "freeindx": 3, "freekind": 2, "totwin": 50000)");
  const auto popupLine = [this](const std::string& line) {
    return [this, line] { return std::ranges::count(m_handler.TakeLog({"popup"}), line) > 0; };
  };
  ASSERT_FLOAT_EQ(m_machine->winDurationTime, 1);

  m_handler.AnswerWaiting(
      R"("syms": [64, 64, 64, 1, 2, 4, 8, 16, 1, 2, 4, 8, 16, 1, 2], "freegame": 1, "freespin": 10,
          "freeindx": 4, "freekind": 2, "progn": 4, "progs": [200000, 50000, 15000, 5000],
          "totwin": 170000, "pays": [{"line": 0, "pay": 120000, "pos": 7, "length": 3}])");
  m_handler.Script(
      R"("syms": [64, 64, 64, 1, 2, 4, 8, 16, 1, 2, 4, 8, 16, 1, 2], "freegame": 1, "freespin": 10,
          "freeindx": 5, "freekind": 2, "progn": 4, "progs": [200000, 50000, 15000, 5000],
          "jackpot": 1, "totwin": 305000,
          "pays": [{"line": 0, "pay": 120000, "pos": 7, "length": 3},
                   {"line": -2, "pay": 15000, "prog": 15000, "jackpot": 4}])");
  ASSERT_TRUE(RunUntil(popupLine("popup big win 120000")));
  EXPECT_EQ(m_model.totalFreespinWinCoin.Get(), 170000u);
  for (const float popupTime : {3.5f, 0.0f}) {
    EXPECT_FLOAT_EQ(m_machine->RunTotalCountTime(popupTime), popupTime);
  }
  ASSERT_TRUE(RunUntil(popupLine("popup closed")));

  ASSERT_TRUE(RunUntil(popupLine("popup big win 120000")));
  EXPECT_EQ(m_model.totalFreespinWinCoin.Get(), 290000u);
  for (const float popupTime : {3.5f, 0.0f}) {
    EXPECT_FLOAT_EQ(m_machine->RunTotalCountTime(popupTime), 1) << popupTime;
  }
  ASSERT_TRUE(RunUntil(popupLine("popup closed")));
  EXPECT_EQ(m_model.totalFreespinWinCoin.Get(), 305000u);
  EXPECT_FLOAT_EQ(m_machine->RunTotalCountTime(3.5f), 3.5f);
}

// Once three of the jackpot stand, the lanterns left show the rest of the order, so that every
// jackpot shows three times; the three won ones cheer until the board is put away.
TEST_F(Slot74Test, ThePickBoardRevealsTheLanternsLeft) {
  EnterGame(std::string(kBets) + ", " + kProgs);
  Slot74_MiniGameHUD& board = *m_machine->GetNode().Find("Front/Picks")->Get<Slot74_MiniGameHUD>();
  SpinTo({1, 2, 4, 8, 16, 1, 2, 4, 8, 16, 1, 2, 4, 8, 16},
         R"("progn": 4, "progs": [200000, 50000, 15000, 5000],
            "pays": [{"line": -2, "pay": 15000, "prog": 16000, "jackpot": 4}])");
  ASSERT_TRUE(RunUntil([&] { return board.IsMinigameReady(); }));
  for (int pick = 0; pick < 12 && !board.IsComplete(); ++pick) {
    board.FlipItem();
    RunFor(0.1);
  }
  ASSERT_TRUE(board.IsComplete());
  const auto cheers = [&] {
    return std::ranges::count_if(board.wonItems(), [](const Ref<Skeleton>& skel) {
      const auto playing = skel->Current();
      return playing && playing->Name() == "Win";
    });
  };
  // The three stand still for 2 s before they cheer.
  RunFor(1.7);
  EXPECT_EQ(cheers(), 0);
  RunFor(0.5);
  EXPECT_EQ(cheers(), 3);
  ASSERT_TRUE(RunUntil(
      [] { return static_cast<bool>(PopupManager::Instance().GetPopup<Slot74_JackpotPopup>()); },
      20));
  std::map<std::string, int> shown;
  int cheering = 0;
  for (int item = 0; item < 12; ++item) {
    const Ref<Skeleton> skel = m_machine->GetNode()
                                   .Find("Front/Picks/Items/Row" + std::to_string(item / 3) +
                                         "/Item" + std::to_string(item % 3))
                                   ->Get<Skeleton>();
    ++shown[skel->Skin()];
    if (const auto playing = skel->Current(); playing && playing->Name() == "Win") {
      EXPECT_TRUE(playing->loop) << item;
      EXPECT_EQ(skel->Skin(), "Minor") << item;
      ++cheering;
    }
  }
  EXPECT_THAT(shown, ElementsAre(std::pair<const std::string, int>("Grand", 3),
                                 std::pair<const std::string, int>("Major", 3),
                                 std::pair<const std::string, int>("Mini", 3),
                                 std::pair<const std::string, int>("Minor", 3)));
  EXPECT_EQ(cheering, 3);

  // The popup's close puts every lantern back to rest, so that none cheers at the next jackpot.
  RunFor(0.5);
  PopupManager::Instance().GetPopup<Slot74_JackpotPopup>()->Close();
  ASSERT_TRUE(RunUntil([this] { return m_machine->GetCurrentState() == SlotState::IdleState; }));
  for (int item = 0; item < 12; ++item) {
    const Ref<Skeleton> skel = m_machine->GetNode()
                                   .Find("Front/Picks/Items/Row" + std::to_string(item / 3) +
                                         "/Item" + std::to_string(item % 3))
                                   ->Get<Skeleton>();
    const auto playing = skel->Current();
    ASSERT_TRUE(playing) << item;
    EXPECT_EQ(playing->Name(), "Default") << item;
    EXPECT_FALSE(playing->loop) << item;
    EXPECT_EQ(skel->Skin(), "default") << item;
  }
}

// The board picks for the player once the machine's counter, 0.1 a frame from the board's
// opening, passes 300: after 3,000 frames, the board's intro among them.
TEST_F(Slot74Test, TheBoardPicksForThePlayerAfter3000Frames) {
  EnterGame(std::string(kBets) + ", " + kProgs);
  Slot74_MiniGameHUD& board = *m_machine->GetNode().Find("Front/Picks")->Get<Slot74_MiniGameHUD>();
  SpinTo({1, 2, 4, 8, 16, 1, 2, 4, 8, 16, 1, 2, 4, 8, 16},
         R"("progn": 4, "progs": [200000, 50000, 15000, 5000],
            "pays": [{"line": -2, "pay": 15000, "prog": 16000, "jackpot": 4}])");
  ASSERT_TRUE(RunUntil([&] { return board.GetNode().IsActiveSelf(); }, 20));
  int frames = 0;
  while (board.revealedTiers().empty() && frames < 4000) {
    Step();
    ++frames;
  }
  EXPECT_GE(frames, 3000);
  EXPECT_LE(frames, 3002);
  ASSERT_TRUE(
      RunUntil([this] { return m_machine->GetCurrentState() == SlotState::IdleState; }, 60));
}

// The end and jackpot popups take their buttons' presses from the opening, while the amount
// still waits to show.
TEST_F(Slot74Test, TheEndAndJackpotPopupsTakePressesAtOnce) {
  EnterGame();
  const auto usable = [this](auto show) {
    m_machine->StartRoutine(show());
    RunFor(0.2f);
    const Ref<Popup> popup = PopupManager::Instance().GetPopup<Popup>();
    EXPECT_TRUE(popup);
    if (!popup) return std::vector<std::string>{};
    std::vector<std::string> buttons;
    for (const std::string& name : ShownButtons(popup->GetNode())) {
      if (IsButtonUsable(popup->GetNode(), name)) buttons.push_back(name);
    }
    popup->Close();
    RunFor(1);
    return buttons;
  };
  const auto end = [this](Coins win) {
    return [this, win] {
      return ShowNewPopupWith<Slot74_FreeSpinEndPopup>(
          *m_machine, Slot74::POPUP_FREE_END,
          [win](Slot74_FreeSpinEndPopup& popup) { popup.Init(win, 12000, 30, {}, win < 12000); });
    };
  };
  const auto jackpot = [this] {
    return ShowNewPopupWith<Slot74_JackpotPopup>(
        *m_machine, Slot74::POPUP_JACKPOT, [](Slot74_JackpotPopup& popup) {
          popup.Init(Slot74::JackpotType::Mini, 5000, 12000, 30, {}, false);
        });
  };
  EXPECT_THAT(usable(end(30000)), ElementsAre("Collect"));
  // Collect is never taken away; OK joins it where nothing was won.
  EXPECT_THAT(usable(end(0)), ElementsAre("Collect", "OK"));
  EXPECT_THAT(usable(jackpot), ElementsAre("Collect"));
}

// The end and jackpot popups play nothing on their frame: the jackpot's skeleton only takes its
// tier's skin.
TEST_F(Slot74Test, TheEndAndJackpotFramesStandStill) {
  EnterGame();
  EXPECT_THAT(BodyClipsWhileShowing(ShowNewPopupWith<Slot74_FreeSpinEndPopup>(
                  *m_machine, Slot74::POPUP_FREE_END,
                  [](Slot74_FreeSpinEndPopup& popup) { popup.Init(30000, 12000, 30, {}, false); })),
              ElementsAre("", ""));
  EXPECT_THAT(BodyClipsWhileShowing(ShowNewPopupWith<Slot74_JackpotPopup>(
                  *m_machine, Slot74::POPUP_JACKPOT,
                  [](Slot74_JackpotPopup& popup) {
                    popup.Init(Slot74::JackpotType::Major, 5000, 12000, 30, {}, false);
                  })),
              ElementsAre("", ""));
}

// Space is the share button of the end and jackpot popups: it sounds the common close as the
// button does, and a guest's popup closes.
TEST_F(Slot74Test, SpaceOnTheEndAndJackpotPopupsSoundsAsTheShareButton) {
  EnterGame();
  const auto pressSpace = [this](auto show) {
    m_machine->StartRoutine(show());
    RunFor(0.2f);
    const Ref<AutoClosePopup> popup = PopupManager::Instance().GetPopup<AutoClosePopup>();
    EXPECT_TRUE(popup);
    if (!popup) return false;
    popup->onSpaceInput();
    const bool heard = SoundManager::Instance().HasFX(Constants::Sound::COMMON_CLOSE.id);
    RunFor(1);
    EXPECT_FALSE(PopupManager::Instance().GetPopup<AutoClosePopup>());
    return heard;
  };
  EXPECT_TRUE(pressSpace([this] {
    return ShowNewPopupWith<Slot74_FreeSpinEndPopup>(
        *m_machine, Slot74::POPUP_FREE_END,
        [](Slot74_FreeSpinEndPopup& popup) { popup.Init(30000, 12000, 30, {}, false); });
  }));
  EXPECT_TRUE(pressSpace([this] {
    return ShowNewPopupWith<Slot74_JackpotPopup>(
        *m_machine, Slot74::POPUP_JACKPOT, [](Slot74_JackpotPopup& popup) {
          popup.Init(Slot74::JackpotType::Mini, 5000, 12000, 30, {}, false);
        });
  }));
}

// Space is no button of the bet tiers: only their buttons and their timer close them.
TEST_F(Slot74Test, SpaceLeavesTheBetChoicePopupOpen) {
  EnterGame();
  RunToState(SlotState::IdleState);
  m_machine->StartRoutine(Machine().OpenBetChoicePopup(false));
  const auto popup = [] { return PopupManager::Instance().GetPopup<Slot74_BetChoicePopup>(); };
  ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(popup()); }));
  RunFor(0.5);
  Service<InputFeed>().PressKey(Key::Space);
  RunFor(0.05);
  Service<InputFeed>().ReleaseKey(Key::Space);
  RunFor(1);
  ASSERT_TRUE(popup());
  EXPECT_TRUE(Machine().IsBetChoicePopupOpen());
  popup()->OnClose();
  EXPECT_TRUE(RunUntil([&] { return !popup(); }));
}

// The pick of a kind and the bet tiers show at once as they open; only the dim behind them fades.
TEST_F(Slot74Test, TheStartAndBetChoicePopupsShowAtOnce) {
  EnterGame();
  const auto alphaAtOpening = [this](auto show) {
    m_machine->StartRoutine(show());
    const bool opened =
        RunUntil([] { return static_cast<bool>(PopupManager::Instance().GetPopup<GamePopup>()); });
    EXPECT_TRUE(opened);
    if (!opened) return -1.0f;
    const Ref<GamePopup> popup = PopupManager::Instance().GetPopup<GamePopup>();
    RunFor(0.05f);
    const Ref<CanvasGroup> group = popup->GetNode().Get<CanvasGroup>();
    const float alpha = group ? group->Alpha() : 1;
    popup->Close();
    RunFor(3);
    return alpha;
  };
  EXPECT_FLOAT_EQ(alphaAtOpening([this] {
                    return ShowNewPopupWith<Slot74_FreeSpinStartPopup>(
                        *m_machine, Slot74::POPUP_FREE_START, [](Slot74_FreeSpinStartPopup& popup) {
                          popup.Init(12000, Slot74_GoldenSymbolInfo::At(12000), 15, 30, {});
                        });
                  }),
                  1);
  EXPECT_FLOAT_EQ(alphaAtOpening([this] { return Machine().OpenBetChoicePopup(false); }), 1);
}

// Each stop press on the board picks one lantern; the cheer of the last match follows it by 2 s.
TEST_F(Slot74Test, AStopPressPicksOneLanternAndTheCheerFollowsTheMatch) {
  EnterGame(std::string(kBets) + ", " + kProgs);
  Slot74_MiniGameHUD& board = *m_machine->GetNode().Find("Front/Picks")->Get<Slot74_MiniGameHUD>();
  SpinTo({1, 2, 4, 8, 16, 1, 2, 4, 8, 16, 1, 2, 4, 8, 16},
         R"("progn": 4, "progs": [200000, 50000, 15000, 5000],
            "pays": [{"line": -2, "pay": 15000, "prog": 16000, "jackpot": 4}])");
  ASSERT_TRUE(RunUntil([&] { return board.IsMinigameReady(); }, 20));
  for (int press = 1; press <= 12 && !board.IsComplete(); ++press) {
    m_machine->StopSpin(/*forceStop=*/true);
    RunFor(0.2);
    EXPECT_EQ(std::ssize(board.revealedTiers()), press);
  }
  ASSERT_TRUE(board.IsComplete());
  const auto cheers = [&] {
    return std::ranges::count_if(board.wonItems(), [](const Ref<Skeleton>& skel) {
      const auto playing = skel->Current();
      return playing && playing->Name() == "Win";
    });
  };
  RunFor(1.7);  // 1.9 s after the match.
  EXPECT_EQ(cheers(), 0);
  RunFor(0.15);
  EXPECT_EQ(cheers(), 3);
  ASSERT_TRUE(
      RunUntil([this] { return m_machine->GetCurrentState() == SlotState::IdleState; }, 60));
}

// A stop pressed during a jackpot spin's line win ends its wait, but the box goes on counting:
// it shows the win at once only for a skip of the result.
TEST_F(Slot74Test, AStopDuringAJackpotSpinsLineWinLetsTheBoxCount) {
  EnterGame(std::string(kBets) + ", " + kProgs);
  SpinTo({64, 64, 64, 1, 2, 4, 8, 16, 1, 2, 4, 8, 16, 1, 2},
         R"("progn": 4, "progs": [200000, 50000, 15000, 5000],
            "pays": [{"line": 0, "pay": 300, "pos": 7, "length": 3},
                     {"line": -2, "pay": 15000, "prog": 16000, "jackpot": 4}])");
  RunToState(SlotState::ResultState);
  RunFor(0.5);
  m_machine->StopSpin(/*forceStop=*/true);
  RunFor(0.5);
  const std::vector<std::string> log = m_handler.TakeLog({"win"});
  EXPECT_THAT(log, testing::Contains(testing::StartsWith("win ")));
  EXPECT_THAT(log, testing::Not(testing::Contains(testing::HasSubstr("at once"))));
  // The wait ended: the guardian opens for the board.
  EXPECT_TRUE(RunUntil([this] { return Guardian().state() == Slot74_Top::SkelState::Open; }, 1.5));
}

// A start popup that cannot be made takes the error path instead of waiting for ever.
TEST_F(Slot74Test, AStartPopupThatCannotBeMadeFails) {
  EnterGame();
  SpinTo({4096, 1, 2, 4, 8, 1, 2, 4096, 8, 16, 1, 2, 4, 8, 4096}, R"("freegame": 2)");
  m_model.assetBundleName = "slot_without_popups";
  ASSERT_TRUE(RunUntil([this] { return !m_handler.TakeLog({"failure"}).empty(); }, 20));
  EXPECT_FALSE(TakeFaults().empty());
}

// Back in a run of kind 4, its strips are those of "freespin4".
TEST_F(Slot74Test, ReentryPlaysTheStripsOfTheRunsKind) {
  EnterGame(std::string(kBets) +
            R"(, "freegame": 1, "freespin": 13, "freeindx": 3, "freekind": 4)");
  EXPECT_EQ(m_model.mode.Get(), "freespin4");
}

// A run whose kind names none of the five, or whose total came as a negative number, is not
// played in a mode without strips: the player is told, and the game goes no further.
class Slot74ReentryTest : public Slot74Test, public testing::WithParamInterface<const char*> {};

TEST_P(Slot74ReentryTest, ARunThatCannotBeResumedFailsTheVisit) {
  StartEntering(74, std::string(kBets) + ", " + GetParam());
  m_machine->GetNode().SetParent(&Node::Create("Scene").Add<VeskScene>().GetNode());
  RunFor(6);
  const std::vector<std::string> log = m_handler.TakeLog({"failure", "request"});
  EXPECT_THAT(log, testing::Contains(testing::HasSubstr("could not be resumed")));
  EXPECT_THAT(log, testing::Not(testing::Contains(testing::StartsWith("request next"))));
  EXPECT_THAT(m_model.mode.Get(), testing::Not(testing::StartsWith("freespin")));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, Slot74ReentryTest,
    testing::Values(R"("freegame": 1, "freespin": 10, "freeindx": 3)",
                    R"("freegame": 1, "freespin": 10, "freeindx": 3, "freekind": 0)",
                    R"("freegame": 1, "freespin": 10, "freeindx": 3, "freekind": 6)"));

}  // namespace
}  // namespace lumora
