#include "games/slot60/slot60.h"

#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/popups/popup_manager.h"
#include "games/slot60/slot60_popups.h"
#include "games/slot60/slot60_reels.h"
#include "platform/scene/clock.h"
#include "platform/ui/text.h"
#include "slot/engine/reels/reel.h"
#include "slot/engine/symbols/symbol.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::UnorderedElementsAreArray;

constexpr int C1 = 32768;   // 1 x the total bet.
constexpr int C2 = 65536;   // 2 x.

TEST(Slot60Rules, CoinValueTexts) {
  const std::pair<Coins, std::string> texts[] = {
      {5000 * 5, "25K"},         {1500000, "1M"},
      {999, "999"},              {1999, "1K"},
      {800, "800"},              {1200, "1K"},
      {999999999, "999M"},       {2500000000, "2B"},
      {1000000000000, "1000000000000"}};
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
  EXPECT_THAT(m_handler.TakeLog(), testing::Contains("earn 180"));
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

}  // namespace
}  // namespace lumora
