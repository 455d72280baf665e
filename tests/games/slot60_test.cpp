#include "games/slot60/slot60.h"

#include <fmt/format.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/net/user/user.h"
#include "framework/counting/animated_number_count.h"
#include "framework/popups/popup_manager.h"
#include "games/slot60/slot60_popups.h"
#include "games/slot60/slot60_reels.h"
#include "platform/animation/skeleton.h"
#include "platform/input/input.h"
#include "platform/scene/clock.h"
#include "platform/services/facebook.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "slot/engine/reels/reel.h"
#include "slot/engine/symbols/symbol.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"
#include "tests/slot/engine/board_test.h"

namespace lumora {
namespace {

using testing::UnorderedElementsAreArray;

constexpr int C1 = 32768;  // 1 x the total bet.
constexpr int C2 = 65536;  // 2 x.

TEST(Slot60Rules, CoinValueTexts) {
  const std::pair<Coins, std::string> texts[] = {
      {5000 * 5, "25K"},   {1500000, "1M"},    {999, "999"},
      {1999, "1K"},        {800, "800"},       {1200, "1K"},
      {999999999, "999M"}, {2500000000, "2B"}, {1000000000000, "1000000000000"}};
  for (const auto& [value, text] : texts) EXPECT_EQ(slot60::CoinValueText(value), text) << value;
}

TEST(Slot60Rules, CoinMultiplesByIdAndTwin) {
  const std::pair<int, std::optional<int>> multiples[] = {
      {3999, std::nullopt}, {4096, std::nullopt}, {0x7fff, std::nullopt}, {0x8000, 1},
      {0x8001, 1},          {0x10000, 2},         {0x10001, 2},           {0x800000, 13},
      {0x4000000, 25},      {0x4000001, 25},      {0x8000000, 1}};
  for (const auto& [id, multiple] : multiples) {
    EXPECT_EQ(slot60::CoinTextMultiple(id), multiple) << id;
  }
  // Only the value coins pay; an unknown coin shows 1 x and pays nothing.
  EXPECT_EQ(slot60::CoinPayMultiple(0x8000000), 0);
  EXPECT_EQ(slot60::CoinPayMultiple(slot60::kDecoyCoin), 0);
  EXPECT_EQ(slot60::CoinPayMultiple(0x2000000), 20);
}

class Slot60DecoyTest : public FrameworkTest {};

TEST_F(Slot60DecoyTest, TheDecoyDrawsEveryValueOfItsTable) {
  std::set<int> drawn;
  for (int i = 0; i < 600; ++i) drawn.insert(*slot60::CoinTextMultiple(slot60::kDecoyCoin));
  EXPECT_THAT(drawn, UnorderedElementsAreArray({1, 2, 3, 4, 5, 6, 7, 8, 13, 15, 20, 25}));
}

TEST(Slot60Rules, CoinGridCellsAndJackpots) {
  EXPECT_EQ(Slot60::CellOfCoinReel(0, false), 0);
  EXPECT_EQ(Slot60::CellOfCoinReel(1, false), 5);
  EXPECT_EQ(Slot60::CellOfCoinReel(3, false), 1);
  EXPECT_EQ(Slot60::CellOfCoinReel(14, false), 14);
  EXPECT_EQ(Slot60::CellOfCoinReel(2, true), 10);
  EXPECT_EQ(Slot60::CellOfCoinReel(3, true), -1);
  EXPECT_EQ(Slot60::CellOfCoinReel(4, true), 4);
  EXPECT_EQ(Slot60::CellOfCoinReel(6, true), 14);
  EXPECT_EQ(Slot60::JackpotOfCoin(4097), Slot60::MINI);
  EXPECT_EQ(Slot60::JackpotOfCoin(8192), Slot60::MINOR);
  EXPECT_EQ(Slot60::JackpotOfCoin(16385), Slot60::MAJOR);
  EXPECT_EQ(Slot60::JackpotOfCoin(4000), std::nullopt);
}

// A reel that holds a coin is marked -1: no reel to start, where bit 31 would once have been set.
TEST(Slot60Rules, HeldReelsAreNoReelsToStart) {
  const int active[] = {0, -1, 2, -1};
  EXPECT_EQ(Slot60::ActiveReelFlags(active), FlagOfReel(0) | FlagOfReel(2));
}

// The game's own controller tells every chosen reel to stop in the same frame, and they land
// together; the engine's stops them one after another.
class Slot60ControllerTest : public BoardTest {};

TEST_F(Slot60ControllerTest, StopsEveryChosenReelAtOnce) {
  for (const auto& [controller, together] :
       {std::pair{"Slot60_ReelController", true}, std::pair{"ReelController", false}}) {
    MakeBoard({.params = fmt::format(R"("controller": "{}")", controller)});
    std::set<double> landings;
    m_reels->onSlowdownEnd.Subscribe(this, [&](int, Reel&) { landings.insert(Clock::Time()); });
    Start(Plain());
    RunFor(0.5);
    m_reels->StopSpin(ReelStop{});
    RunToRest();
    EXPECT_EQ(landings.size(), together ? 1u : 5u) << controller;
    EXPECT_EQ(Shown(), Plain()) << controller;
  }
}

class Slot60Test : public GameTest {
 protected:
  explicit Slot60Test(int kind = 60) { Enter(kind); }

  Slot60& Game() const { return static_cast<Slot60&>(*m_machine); }
  template <typename T>
  static Ref<T> Showing() {
    return PopupManager::Instance().GetPopup<T>();
  }
  // Closes the popup of that class once it may be closed.
  template <typename T>
  void CloseWhenShown(double limit = 60) {
    ASSERT_TRUE(RunUntil([] { return bool(Showing<T>()); }, limit));
    RunFor(1.1);
    Showing<T>()->Close();
    ASSERT_TRUE(RunUntil([] { return !Showing<T>(); }, 2));
  }
  std::vector<int> ShownOn(ReelController& grid) const {
    std::vector<int> ids;
    for (const Ref<Reel>& reel : grid.Reels()) ids.push_back(reel->GetSymbol(0).ID());
    return ids;
  }
  // Until the popup of that class shows: the reels of the coin grid that each respin started,
  // all of them in one frame.
  template <typename T>
  std::vector<ReelFlags> CoinRespinsUntil() {
    std::map<double, ReelFlags> started;
    Game().coinGrid()->onReady.Subscribe(
        this, [&started](int reel, Reel&) { started[Clock::Time()] |= FlagOfReel(reel); });
    EXPECT_TRUE(RunUntil([] { return bool(Showing<T>()); }, 80));
    Game().coinGrid()->onReady.Unsubscribe(this);
    std::vector<ReelFlags> respins;
    for (const auto& [time, reels] : started) respins.push_back(reels);
    return respins;
  }
};

// Coins of the spin stay in their cells; the script lands a coin on its respin, which then stays
// too; the three empty respins follow; every coin is collected; and the coins stand on the main
// reels afterwards. The spin is credited with the answer's "earn".
TEST_F(Slot60Test, CoinsHoldTheirCellsAndAreCollected) {
  // Coins in cells 0 and 7 (reels 0 and 7 of the coin grid); one lands in cell 4 (reel 12).
  const Cells board = {C1, 1, 2, 4, 8, 16, 1, C2, 2, 4, 8, 16, 1, 2, 4};
  const std::string members =
      R"("progn": 4, "progs": [90000, 400, 200, 100], "pays": [{"line": -3, "pay": 180}], "earn": "180",
         "extras": [0, 0, 0, 0, 131072, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 16])";
  SpinTo(board, members);
  const std::vector<ReelFlags> started = CoinRespinsUntil<Slot60_FreeSpinsResultPopup>();
  CloseWhenShown<Slot60_FreeSpinsResultPopup>();
  RunToState(SlotState::IdleState);

  const ReelFlags all = Game().coinGrid()->GetAllIndexFlag();
  ASSERT_EQ(started.size(), 4u);  // The landing and three empty respins.
  EXPECT_EQ(started[0], all & ~(FlagOfReel(0) | FlagOfReel(7)));
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(started[i], all & ~(FlagOfReel(0) | FlagOfReel(7) | FlagOfReel(12))) << i;
  }
  const Coins bet = m_model.totalBet.Get();
  EXPECT_EQ(Game().collectedTotal(), 6 * bet);
  // Reel 12 of the coin grid is the top cell of the last column.
  ReelController& main = *Game().mainGrid();
  EXPECT_EQ(main.GetReel(4).GetSymbol(2).ID(), 131072);
  EXPECT_EQ(main.GetReel(0).GetSymbol(2).ID(), C1);
  EXPECT_EQ(main.GetReel(2).GetSymbol(1).ID(), C2);
  EXPECT_EQ(m_machine->reelController(), Game().mainGrid());
  const std::vector<std::string> log = m_handler.TakeLog();
  EXPECT_THAT(log, testing::Contains("earn 180"));
  EXPECT_THAT(log, testing::Not(testing::Contains("win 0 at once")));  // The edition's alone.
}

// A landing on the second respin after the counter starts again at 3: the counter shows 2 and then
// 1 as they spin; the mask names cells 0 and 5, but only cell 0 has a coin in the script. Then the
// counter starts again for the three empty respins.
TEST_F(Slot60Test, TheCounterCountsTheRespinsToALanding) {
  const Cells board = {1, 2, 4, 8, 16, 1, 2, C2, 4, 8, 16, 1, 2, 4, 8};
  SpinTo(board, R"("progn": 4, "progs": [90000, 400, 200, 100], "pays": [{"line": -3, "pay": 60}],
                   "earn": "60", "extras": [32768, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 33])");
  std::map<double, std::string> counts;  // By the time of each respin's start.
  Game().coinGrid()->onReady.Subscribe(this, [&](int, Reel&) {
    counts.try_emplace(Clock::Time(),
                       m_machine->GetNode().Find("Front/Info/CoinLeft")->Get<Text>()->GetText());
  });
  ASSERT_TRUE(RunUntil([] { return bool(Showing<Slot60_FreeSpinsResultPopup>()); }, 80));
  Game().coinGrid()->onReady.Unsubscribe(this);
  std::vector<std::string> shown;
  for (const auto& [time, count] : counts) shown.push_back(count);
  EXPECT_THAT(shown, testing::ElementsAre("2", "1", "2", "1", "0"));
  const std::vector<int>& stops = Game().stopCoinReelSymbols();
  ASSERT_EQ(stops.size(), 15u);
  EXPECT_EQ(stops[0], C1);                 // Cell 0.
  EXPECT_FALSE(Slot60::IsCoin(stops[1]));  // Cell 5: the script has no coin for it.
  EXPECT_EQ(stops[7], C2);                 // Cell 7 held its coin.
  EXPECT_EQ(Game().collectedTotal(), 3 * m_model.totalBet.Get());
}

// With the GRAND reached and a script of the cells alone, no coin lands and no respin is played:
// the list of the cells' symbols is made before the grand coins fill it.
TEST_F(Slot60Test, TheGrandWithoutLandingsFillsTheBoardWithGrandCoins) {
  const Cells board = {C1, 1, 2, 4, 8, 16, 1, C2, 2, 4, 8, 16, 1, 2, 4};
  SpinTo(board, R"("progn": 4, "progs": [90000, 400, 200, 100],
                   "pays": [{"line": -3, "pay": 90000}], "earn": "90000",
                   "extras": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0])");
  ASSERT_TRUE(RunUntil([] { return bool(Showing<Slot60_JackpotPopup>()); }, 60));
  EXPECT_EQ(Showing<Slot60_JackpotPopup>()->JACKPOT_STATE, Slot60::GRAND);
  EXPECT_THAT(Game().stopCoinReelSymbols(), testing::Each(Slot60::GRAND_COIN_INDEX));
  EXPECT_EQ(Game().stopCoinReelSymbols().size(), 15u);
  CloseWhenShown<Slot60_JackpotPopup>();
  RunToState(SlotState::IdleState);
  EXPECT_FALSE(Showing<Slot60_FreeSpinsResultPopup>());
  EXPECT_EQ(Game().mainGrid()->GetReel(2).GetSymbol(0).ID(), Slot60::GRAND_COIN_INDEX);
}

// The spin is credited with "earn", and the coin bonus plays its script: an answer whose earn or
// script was damaged fails as a lost answer, before the reels are told where to stop.
class Slot60DamagedAnswerTest : public Slot60Test,
                                public testing::WithParamInterface<std::pair<const char*, bool>> {};

TEST_P(Slot60DamagedAnswerTest, FailsTheSpin) {
  const auto& [members, fails] = GetParam();
  SpinTo({C1, 1, 2, 4, 8, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2}, members);
  RunFor(3);
  EXPECT_EQ(m_handler.TakeLog({"failure"}).size(), fails ? 1u : 0u) << members;
  EXPECT_EQ(m_model.spinResult.has_value(), !fails) << members;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, Slot60DamagedAnswerTest,
    testing::Values(
        std::pair{R"("pays": [], "earn": "0")", false},
        std::pair{R"("pays": [])", false},  // Nothing paid: no earn is none.
        std::pair{R"("pays": [{"line": 0, "pay": 40, "pos": 7}], "earn": 40)", false},
        std::pair{R"("pays": [{"line": 0, "pay": 40, "pos": 7}])", true},
        std::pair{R"("pays": [], "earn": "-40")", true},
        std::pair{R"("pays": [], "earn": "4x")", true},
        std::pair{R"("pays": [], "earn": "")", true},
        std::pair{R"("pays": [], "earn": 1e300)", true},
        std::pair{R"("pays": [], "earn": true)", true},
        std::pair{R"("pays": [], "earn": "18446744073709551616")", true},  // Past 64 bits.
        // Amounts beyond 2^53 are whole amounts all the same, up to the unsigned 64 bits.
        std::pair{R"("pays": [], "earn": 9007199254740993)", false},
        std::pair{R"("pays": [], "earn": "9223372036854775807")", false},
        std::pair{R"("pays": [], "earn": "18446744073709551000")", false},
        // Scripts of the coin bonus.
        std::pair{"", false},
        std::pair{R"("pays": [{"line": -3, "pay": 10}], "earn": "10", "extras": [0, 0, 0, 0, 0,
                   0, 0, 0, 0, 0, 0, 0, 0, 0, 65536, 3, 16384])",
                  false},
        std::pair{R"("pays": [{"line": -3, "pay": 10}], "earn": "10", "extras": [0, 0, 0, 0, 0,
                   0, 0, 0, 0, 0, 0, 0, 0, 65536])",
                  true},  // A cell lost.
        std::pair{R"("pays": [{"line": -3, "pay": 10}], "earn": "10", "extras": [0, 0, 0, 0, 0,
                   0, 0, 0, 0, 0, 0, 0, 0, 0, 20000, 1, 16384])",
                  true},  // No coin of the game.
        std::pair{
            R"("pays": [{"line": -3, "pay": 10}], "earn": "10", "extras": [0, 0, 0, 0, 0,
                   0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 16384])",
            false},  // A symbol of the game that is no coin: it stays no longer than a filler.
        std::pair{R"("pays": [{"line": -3, "pay": 10}], "earn": "10", "extras": [0, 0, 0, 0, 0,
                   0, 0, 0, 0, 0, 0, 0, 0, 0, 65536, 4, 16384])",
                  true},  // The fourth respin after a landing never comes.
        std::pair{R"("pays": [{"line": -3, "pay": 10}], "earn": "10", "extras": [0, 0, 0, 0, 0,
                   0, 0, 0, 0, 0, 0, 0, 0, 0, 65536, 900000000, 16384])",
                  true},
        // A landing on no respin, and cells beyond the board's 15, land nothing.
        std::pair{R"("pays": [{"line": -3, "pay": 10}], "earn": "10", "extras": [0, 0, 0, 0, 0,
                   0, 0, 0, 0, 0, 0, 0, 0, 0, 65536, 0, 16384])",
                  false},
        std::pair{R"("pays": [{"line": -3, "pay": 10}], "earn": "10", "extras": [0, 0, 0, 0, 0,
                   0, 0, 0, 0, 0, 0, 0, 0, 0, 65536, 1, 32768])",
                  false},
        std::pair{R"("pays": [{"line": -3, "pay": 10}], "earn": "10", "extras": [0, 0, 0, 0, 0,
                   0, 0, 0, 0, 0, 0, 0, 0, 0, 65536, 1, -1])",
                  false},
        // No more landings than the board has cells.
        std::pair{R"("pays": [{"line": -3, "pay": 10}], "earn": "10", "extras": [0, 0, 0, 0, 0,
                   0, 0, 0, 0, 0, 0, 0, 0, 0, 65536, 1, 16384, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0,
                   1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0])",
                  false},  // 15.
        std::pair{R"("pays": [{"line": -3, "pay": 10}], "earn": "10", "extras": [0, 0, 0, 0, 0,
                   0, 0, 0, 0, 0, 0, 0, 0, 0, 65536, 1, 16384, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0,
                   1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0])",
                  true}));  // 16.

// An answer without the jackpots' amounts has not reached the GRAND: its coins are collected.
TEST_F(Slot60Test, AnAnswerWithoutTheGrandsAmountHasNotReachedIt) {
  SpinTo({C1, 1, 2, 4, 8, 16, 1, C2, 2, 4, 8, 16, 1, 2, 4},
         R"("pays": [{"line": -3, "pay": 90}], "earn": "90")");
  ASSERT_TRUE(RunUntil([] { return bool(Showing<Slot60_FreeSpinsResultPopup>()); }, 80));
  EXPECT_EQ(Game().collectedTotal(), 3 * m_model.totalBet.Get());
  EXPECT_THAT(Game().stopCoinReelSymbols(),
              testing::Not(testing::Contains(Slot60::GRAND_COIN_INDEX)));
}

// A GRAND of 0 is no GRAND to reach: the coins are collected, and no GRAND popup shows.
TEST_F(Slot60Test, AGrandOfNothingIsNotReached) {
  SpinTo({C1, 1, 2, 4, 8, 16, 1, C2, 2, 4, 8, 16, 1, 2, 4},
         R"("progn": 4, "progs": [0, 400, 200, 100], "pays": [{"line": -3, "pay": 90}],
            "earn": "90")");
  bool grandShown = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        grandShown = grandShown || bool(Showing<Slot60_JackpotPopup>());
        return bool(Showing<Slot60_FreeSpinsResultPopup>());
      },
      80));
  EXPECT_FALSE(grandShown);
  EXPECT_EQ(Game().collectedTotal(), 3 * m_model.totalBet.Get());
  EXPECT_THAT(Game().stopCoinReelSymbols(),
              testing::Not(testing::Contains(Slot60::GRAND_COIN_INDEX)));
}

// The coin grid's reels that respin land one after another, in their order.
TEST_F(Slot60Test, TheCoinCellsLandOneAfterAnother) {
  SpinTo({C1, 1, 2, 4, 8, 16, 1, C2, 2, 4, 8, 16, 1, 2, 4},
         R"("progn": 4, "progs": [90000, 400, 200, 100], "pays": [{"line": -3, "pay": 90}],
            "earn": "90")");
  std::vector<std::pair<int, double>> landed;  // Of the first respin.
  Game().coinGrid()->onSlowdownEnd.Subscribe(this, [&](int reel, Reel&) {
    if (landed.size() < 13) landed.emplace_back(reel, Clock::Time());
  });
  ASSERT_TRUE(RunUntil([&] { return landed.size() == 13; }, 80));
  Game().coinGrid()->onSlowdownEnd.Unsubscribe(this);
  for (size_t i = 1; i < landed.size(); ++i) {
    EXPECT_LT(landed[i - 1].first, landed[i].first) << i;
    EXPECT_LT(landed[i - 1].second, landed[i].second) << i;
  }
}

// Scatters that pay off the paylines light no cells: the other symbols stay as they are.
TEST_F(Slot60Test, AScatterWinAloneGreysNothing) {
  SpinTo({1024, 1, 2, 4, 8, 16, 1024, 1, 2, 4, 8, 16, 1, 2, 4},
         R"("pays": [{"line": -1, "pay": 50, "pos": 65}], "earn": "50")");
  RunToState(SlotState::ResultState);
  RunFor(0.5);
  EXPECT_THAT(CellsIn(SymbolState::NO_HIT), testing::IsEmpty());
  RunToState(SlotState::IdleState);
}

// Value texts follow the bet: 2 x a total bet on a 2 x coin.
TEST_F(Slot60Test, CoinsShowTheirValueForTheBet) {
  const Cells board = {C2, 1, 2, 4, 8, 16, 1, 2, 2, 4, 8, 16, 1, 2, 4};
  SpinTo(board);
  RunToState(SlotState::IdleState);
  const Symbol& coin = Game().mainGrid()->GetReel(0).GetSymbol(2);
  ASSERT_EQ(coin.ID(), C2);
  const Ref<Text> text = coin.GetNode().Find("Value/Text")->Get<Text>();
  EXPECT_EQ(text->GetText(), slot60::CoinValueText(2 * m_model.totalBet.Get()));
}

// The layouts place the coin grid column by column, the big coin grid's and the free spins' big
// reels in the middle, between columns of one-cell reels or of three rows.
TEST_F(Slot60Test, TheLayoutsPlaceTheGridsReels) {
  struct Place {
    ReelController* grid;
    int reel;
    float x, y;
  };
  const Place places[] = {{Game().coinGrid().Get(), 0, -3.4f, 1.5f},
                          {Game().coinGrid().Get(), 1, -3.4f, 0},
                          {Game().coinGrid().Get(), 2, -3.4f, -1.5f},
                          {Game().coinGrid().Get(), 3, -1.7f, 1.5f},
                          {Game().coinGrid().Get(), 14, 3.4f, -1.5f},
                          {Game().bigCoinGrid().Get(), 0, -3.4f, 1.5f},
                          {Game().bigCoinGrid().Get(), 3, 0, 0},
                          {Game().bigCoinGrid().Get(), 4, 3.4f, 1.5f},
                          {Game().bigCoinGrid().Get(), 6, 3.4f, -1.5f},
                          {Game().bigGrid().Get(), 0, -3.4f, 0},
                          {Game().bigGrid().Get(), 1, 0, 0},
                          {Game().bigGrid().Get(), 2, 3.4f, 0}};
  for (const Place& place : places) {
    const Vec3 at = place.grid->GetReel(place.reel).GetNode().LocalPosition();
    EXPECT_NEAR(at.x, place.x, 1e-4) << place.grid->GetNode().Path() << " " << place.reel;
    EXPECT_NEAR(at.y, place.y, 1e-4) << place.grid->GetNode().Path() << " " << place.reel;
  }
}

// Scatter pays are part of "earn": where every pay counts, the win box shows "earn" alone.
TEST_F(Slot60Test, ScatterPaysCountOnceWhereEveryPayCounts) {
  const std::pair<ResultWincoinsType, std::string> cases[] = {
      {ResultWincoinsType::ALL, "win 50"}, {ResultWincoinsType::PAYLINES, "win 50"}};
  for (const auto& [type, shown] : cases) {
    m_machine->winCoinsType = type;
    SpinTo({1024, 1, 2, 4, 8, 16, 1024, 1, 2, 4, 8, 16, 1, 2, 4},
           R"("pays": [{"line": -1, "pay": 50, "pos": 65}], "earn": "50")");
    RunToState(SlotState::IdleState);
    const std::vector<std::string> log = m_handler.TakeLog({"win"});
    EXPECT_THAT(log, testing::Contains(shown));
    EXPECT_THAT(log, testing::Not(testing::Contains("win 100")));
  }
}

// The best high symbol of the lit rows, past a wild on the first reel, sounds.
TEST_F(Slot60Test, AWildOnTheFirstReelLeadsTheHighSymbolSound) {
  SpinTo({512, 64, 64, 1, 2, 4, 8, 16, 1, 2, 8, 16, 1, 2, 4},
         R"("pays": [{"line": 0, "pay": 40, "pos": 7}], "earn": "40")");
  RunToState(SlotState::ResultState);
  RunFor(0.1);
  EXPECT_TRUE(IsPlaying("High_2_SymbolSFX"));
  EXPECT_FALSE(IsPlaying("High_1_SymbolSFX"));
}

// A scatter lights as its reel lands while three are still possible (the reel's index less the
// scatters lit before it is below 3); one that cannot stays plain and ends the lights behind the
// reels.
TEST_F(Slot60Test, ScattersLightWhileThreeAreStillPossible) {
  constexpr int S = Slot60::SCATTER_SYMBOL_INDEX;
  struct Case {
    Cells board;
    std::map<int, SymbolState> landed;  // By reel: the state of its scatter as it lands.
    bool lights;                        // The light behind a reel came on.
  };
  const Case cases[] = {
      // Reels 0, 1 and 4: 4 - 2 is below 3.
      {{S, 1, 2, 4, 8, 16, S, 1, 2, 4, 8, 16, 1, 2, S},
       {{0, SymbolState::ETC_1}, {1, SymbolState::ETC_1}, {4, SymbolState::ETC_1}},
       true},
      // Reel 3 alone: 3 - 0 is not.
      {{1, 2, 4, S, 8, 16, 1, 2, 4, 8, 16, 1, 2, 4, 8}, {{3, SymbolState::NORMAL}}, false},
  };
  for (const Case& c : cases) {
    std::map<int, SymbolState> landed;
    Game().mainGrid()->onSlowdownEnd.Subscribe(this, [&landed](int index, Reel& reel) {
      for (int row = 0; row < reel.activeSymbolCount(); ++row) {
        if (reel.GetSymbol(row).ID() == S) landed[index] = reel.GetSymbol(row).GetState();
      }
    });
    bool lit = false;
    SpinTo(c.board);
    ASSERT_TRUE(RunUntil([&] {
      const Ref<Node> effects = m_machine->GetNode().Find("Stage/Board/AccEffects");
      for (int i = 0; i < effects->ChildCount(); ++i) lit = lit || effects->Child(i).IsActiveSelf();
      return m_machine->GetCurrentState() == SlotState::ResultState;
    }));
    Game().mainGrid()->onSlowdownEnd.Unsubscribe(this);
    EXPECT_EQ(landed, c.landed);
    const Ref<Node> effects = m_machine->GetNode().Find("Stage/Board/AccEffects");
    bool shown = false;
    for (int i = 0; i < effects->ChildCount(); ++i)
      shown = shown || effects->Child(i).IsActiveSelf();
    EXPECT_FALSE(shown);  // The result hides them in any case.
    EXPECT_EQ(lit, c.lights);
    RunToState(SlotState::IdleState);
  }
}

TEST_F(Slot60Test, TheJackpotDisplayHoldsThePairOfTheTierBeingPaid) {
  const Ref<Slot60_JackpotHUD> hud =
      m_machine->GetNode().Find("Front/Jackpots")->Get<Slot60_JackpotHUD>();
  const auto alpha = [&](int group) {
    return m_machine->GetNode()
        .Find("Front/Jackpots/Group" + std::to_string(group))
        ->Get<CanvasGroup>()
        ->Alpha();
  };
  const auto won = [&](int tier) {
    return m_machine->GetNode()
        .Find("Front/Jackpots/Group" + std::to_string(tier / 2) + "/Tier" + std::to_string(tier) +
              "/Won")
        ->IsActiveSelf();
  };
  hud->SetJackpotState(Slot60::MINOR);
  EXPECT_EQ(alpha(1), 1);
  EXPECT_EQ(alpha(0), 0);
  EXPECT_TRUE(won(Slot60::MINOR));
  EXPECT_FALSE(won(Slot60::GRAND));
  EXPECT_FALSE(hud->blink);
  hud->SetJackpotState(JackpotHUD::kNoTier);
  EXPECT_FALSE(won(Slot60::MINOR));
}

// A jackpot's popup has only a share, for a player who is not a guest: it closes by its timer or
// by sharing.
TEST_F(Slot60Test, TheJackpotPopupOffersOnlyAShare) {
  const auto buttonsAfterItsLock = [this] {
    m_machine->StartRoutine(Game().OpenJackpotPopup(500, Slot60::MINOR));
    EXPECT_TRUE(RunUntil([] { return bool(Showing<Slot60_JackpotPopup>()); }, 5));
    RunFor(1.2);
    std::vector<std::string> buttons = ShownButtons(Showing<Slot60_JackpotPopup>()->GetNode());
    Showing<Slot60_JackpotPopup>()->Close();
    RunFor(1);
    return buttons;
  };
  ASSERT_TRUE(User::Me().IsGuest());
  EXPECT_THAT(buttonsAfterItsLock(), testing::IsEmpty());
  Service<Facebook>().Init({}, {}, {});
  RunFor(1);
  User::Me().SetFBInfo(FBInfo{});
  ASSERT_FALSE(User::Me().IsGuest());
  EXPECT_THAT(buttonsAfterItsLock(), testing::ElementsAre("Share"));
}

// Space leaves a jackpot's popup open: only its buttons and its timer close it.
TEST_F(Slot60Test, SpaceDoesNotCloseTheJackpotPopup) {
  m_machine->StartRoutine(Game().OpenJackpotPopup(500, Slot60::MINOR));
  ASSERT_TRUE(RunUntil([] { return bool(Showing<Slot60_JackpotPopup>()); }, 5));
  RunFor(1.5);
  Press(Key::Space);
  RunFor(1);
  EXPECT_TRUE(Showing<Slot60_JackpotPopup>());
  EXPECT_EQ(Showing<Slot60_JackpotPopup>()->JACKPOT_STATE, Slot60::MINOR);
}

// The free spins' popup is whole at once; only the art of its spins fades in, over 0.2 s.
TEST_F(Slot60Test, OnlyTheFreeSpinsArtFadesIn) {
  for (const bool isExtra : {false, true}) {
    m_machine->StartRoutine(
        ShowPopup<Slot60_FreespinsPopup>(Slot60::SLOT_FREESPINS_POPUP_ID, isExtra, 30.0f));
    ASSERT_TRUE(RunUntil([] { return bool(Showing<Slot60_FreespinsPopup>()); }, 5));
    RunFor(0.1);
    const Ref<Slot60_FreespinsPopup> popup = Showing<Slot60_FreespinsPopup>();
    const Ref<CanvasGroup> whole = popup->GetNode().Get<CanvasGroup>();
    EXPECT_FLOAT_EQ(whole ? whole->Alpha() : 1, 1) << isExtra;
    const Ref<CanvasGroup> art = popup->GetNode()
                                     .Find(isExtra ? "Body/Panel/Extra" : "Body/Panel/Free")
                                     ->Child(0)
                                     .Get<CanvasGroup>();
    ASSERT_TRUE(art) << isExtra;
    EXPECT_GT(art->Alpha(), 0) << isExtra;
    EXPECT_LT(art->Alpha(), 1) << isExtra;
    RunFor(0.2);
    EXPECT_FLOAT_EQ(art->Alpha(), 1) << isExtra;
    RunFor(1);
    popup->Close();
    ASSERT_TRUE(RunUntil([] { return !Showing<Slot60_FreespinsPopup>(); }, 5));
  }
}

// Each popup's body plays its opening once on track 0, from its start: "win" for free spins and
// for spins added, the tier's name for a jackpot. Nothing plays after it, on any track.
TEST_F(Slot60Test, TheFreeSpinsAndJackpotPopupsPlayTheirOpeningOnce) {
  const auto expectOpeningOnce = [this](const Ref<GamePopup>& popup, const std::string& name) {
    ASSERT_TRUE(popup) << name;
    const Ref<Skeleton> body = popup->GetNode().Find("Body")->Get<Skeleton>();
    ASSERT_TRUE(body) << name;
    EXPECT_TRUE(body->HasAnimation(name)) << name;
    const std::shared_ptr<Playback> opening = body->Current(0);
    ASSERT_TRUE(opening) << name;
    EXPECT_EQ(opening->Name(), name);
    EXPECT_FALSE(opening->loop) << name;
    EXPECT_LT(opening->time, 0.1f) << name << ": from its start";
    std::vector<std::string> started;
    body->onStart.Subscribe(this, [&started](Playback& playback) {
      started.push_back(fmt::format("{} on track {}", playback.Name(), playback.Track()));
    });
    RunFor(2);
    body->onStart.Unsubscribe(this);
    const std::shared_ptr<Playback> last = body->Current(0);
    EXPECT_TRUE(last == opening) << name << " gave way to " << (last ? last->Name() : "nothing");
    EXPECT_TRUE(opening->IsComplete()) << name;
    EXPECT_THAT(started, testing::IsEmpty()) << name;
    popup->Close();
  };
  for (const bool isExtra : {false, true}) {
    m_machine->StartRoutine(
        ShowPopup<Slot60_FreespinsPopup>(Slot60::SLOT_FREESPINS_POPUP_ID, isExtra, 30.0f));
    ASSERT_TRUE(RunUntil([] { return bool(Showing<Slot60_FreespinsPopup>()); }, 5)) << isExtra;
    expectOpeningOnce(Showing<Slot60_FreespinsPopup>(), "win");
    ASSERT_TRUE(RunUntil([] { return !Showing<Slot60_FreespinsPopup>(); }, 2)) << isExtra;
  }
  const std::vector<std::pair<int, std::string>> tiers = {{Slot60::GRAND, "grand"},
                                                          {Slot60::MAJOR, "major"},
                                                          {Slot60::MINOR, "minor"},
                                                          {Slot60::MINI, "mini"}};
  for (const auto& [tier, name] : tiers) {
    m_machine->StartRoutine(Game().OpenJackpotPopup(500, tier));
    ASSERT_TRUE(RunUntil([] { return bool(Showing<Slot60_JackpotPopup>()); }, 5)) << name;
    expectOpeningOnce(Showing<Slot60_JackpotPopup>(), name);
    ASSERT_TRUE(RunUntil([] { return !Showing<Slot60_JackpotPopup>(); }, 2)) << name;
  }
}

// Closing, the start button goes before the fade; a run that won nothing counts its total to 0.
TEST_F(Slot60Test, TheStartButtonGoesAsItClosesAndNothingWonIsCounted) {
  m_machine->StartRoutine(
      ShowPopup<Slot60_FreespinsPopup>(Slot60::SLOT_FREESPINS_POPUP_ID, false, 30.0f));
  ASSERT_TRUE(RunUntil([] { return bool(Showing<Slot60_FreespinsPopup>()); }, 5));
  RunFor(1.1);
  const Ref<Slot60_FreespinsPopup> start = Showing<Slot60_FreespinsPopup>();
  const Ref<Node> button = start->GetNode().Find("Body/Panel/Start");
  ASSERT_TRUE(button->IsActiveSelf());
  start->Close();
  EXPECT_FALSE(button->IsActiveSelf());
  EXPECT_TRUE(Showing<Slot60_FreespinsPopup>()) << "fading";
  ASSERT_TRUE(RunUntil([] { return !Showing<Slot60_FreespinsPopup>(); }, 2));

  m_machine->StartRoutine(ShowPopup<Slot60_FreeSpinsResultPopup>(
      Slot60::SLOT_FREESPINSRESULT_POPUP_ID, Coins{0}, Coins{100}, 30.0f));
  ASSERT_TRUE(RunUntil([] { return bool(Showing<Slot60_FreeSpinsResultPopup>()); }, 5));
  RunFor(1.1);
  const Ref<Node> amount =
      Showing<Slot60_FreeSpinsResultPopup>()->GetNode().Find("Body/Panel/Win/Coins");
  EXPECT_TRUE(amount->IsActiveInScene());
  EXPECT_EQ(amount->Get<Text>()->GetText(), "0");
}

// A run of free spins under way, three of eight played: the game is entered on the big reel.
class Slot60FreeSpinsTest : public GameTest {
 protected:
  Slot60& Game() const { return static_cast<Slot60&>(*m_machine); }
  void EnterTheRun(int kind, const Cells& board, const std::string& members) {
    std::string syms;
    for (const int id : board) syms += (syms.empty() ? "" : ",") + std::to_string(id);
    m_handler.Script(
        R"("kind": )" + std::to_string(kind) +
        R"(, "bet": 10, "freegame": 1, "freespin": 8, "freeindx": 4, "totwin": 250, "syms": [)" +
        syms + "]" + (members.empty() ? "" : ", ") + members);
    Enter(kind, R"("freegame": 1, "freespin": 8, "freeindx": 3, "totwin": 250)");
  }
};

// The big reel shows the second column one id higher (the placeholder 1 as 10), the right reel
// the last column; a lit row that the big reel lacks ends the high-symbol walk at the wild.
TEST_F(Slot60FreeSpinsTest, TheBigReelShowsTheSecondColumnAndTheRightReelTheLast) {
  EnterTheRun(60, {1, 32, 32, 32, 2, 512, 1, 1, 1, 4, 2, 512, 512, 512, 8},
              R"("pays": [{"line": 1, "pay": 30, "pos": 480}], "earn": "30")");
  ASSERT_TRUE(RunUntil([&] { return m_machine->GetCurrentState() == SlotState::ResultState; }));
  EXPECT_EQ(m_machine->reelController(), Game().bigGrid());
  const SpinResult& result = *m_model.spinResult;
  EXPECT_THAT(result.symbols[1].Slice(0, 3), testing::ElementsAre(33, 10, 513));
  EXPECT_THAT(result.symbols[2].Slice(0, 3), testing::ElementsAre(2, 4, 8));
  ReelController& big = *Game().bigGrid();
  EXPECT_EQ(big.GetReel(1).GetSymbol(0).ID(), 513);
  EXPECT_EQ(big.GetReel(2).GetSymbol(2).ID(), 2);
  EXPECT_EQ(m_model.totalFreespinWinCoin.Get(), 280u);
  RunFor(0.1);
  EXPECT_FALSE(IsPlaying("High_1_SymbolSFX"));
}

// The edition reads neither "earn" nor "totwin": the spin's own pays count, the win box empties
// as the coin bonus begins, and its result shows what it collected.
class Slot1060Test : public Slot60Test {
 protected:
  Slot1060Test() : Slot60Test(1060) {}
};

TEST_F(Slot1060Test, TheCoinBonusCountsItsOwnCoinsAndNotTheAnswersEarn) {
  ASSERT_TRUE(m_machine.As<Slot1060>());
  const Coins bet = m_model.totalBet.Get();
  const Cells board = {C1, 1, 2, 4, 8, 16, 1, C2, 2, 4, 8, 16, 1, 2, 4};
  SpinTo(board, fmt::format(R"("progn": 4, "progs": [90000, 400, 200, 100],
                               "pays": [{{"line": -3, "pay": {}}}], "earn": "12345", "totwin": 7)",
                            3 * bet));
  ASSERT_TRUE(RunUntil([] { return bool(Showing<Slot60_FreeSpinsResultPopup>()); }, 80));
  const Ref<Node> coins =
      Showing<Slot60_FreeSpinsResultPopup>()->GetNode().Find("Body/Panel/Win/Coins");
  EXPECT_EQ(coins->Get<AnimatedNumberCount>()->GetNumber(), static_cast<int64_t>(3 * bet));
  RunFor(1.1);
  Showing<Slot60_FreeSpinsResultPopup>()->Close();
  RunToState(SlotState::IdleState);
  const std::vector<std::string> log = m_handler.TakeLog({"win", "earn"});
  EXPECT_THAT(log, testing::Contains("win 0 at once"));
  EXPECT_THAT(log, testing::Contains(fmt::format("earn {}", 3 * bet)));
  EXPECT_EQ(Game().answerEarn(), 0u);
}

// The free spins and their jackpots play their own animation once and hold it; nothing loops on
// them, and the run's total plays nothing at all.
TEST_F(Slot60Test, OnlyTheStartAndTheJackpotPlayTheirAnimations) {
  const auto once = [](const char* name) {
    return testing::ElementsAre(name, testing::AnyOf(name, ""));
  };
  for (const bool isExtra : {false, true}) {
    EXPECT_THAT(BodyClipsWhileShowing(ShowNewPopup<Slot60_FreespinsPopup>(
                    *m_machine, "Slot60_FreespinsPopup", isExtra, 30.0f)),
                once("win"))
        << isExtra;
  }
  EXPECT_THAT(
      BodyClipsWhileShowing(ShowPopupWith<Slot60_JackpotPopup>(Slot60::SLOT_JACKPOT_POPUP_ID,
                                                               [](Slot60_JackpotPopup& popup) {
                                                                 popup.JACKPOT_STATE =
                                                                     Slot60_JackpotPopup::MINOR;
                                                                 popup.Init(5000, 30);
                                                               })),
      once("minor"));
  EXPECT_THAT(BodyClipsWhileShowing(ShowNewPopup<Slot60_FreeSpinsResultPopup>(
                  *m_machine, "Slot60_FreespinsResultPopup", Coins{500}, Coins{100}, 30.0f)),
              testing::Each(""));
}

}  // namespace
}  // namespace lumora
