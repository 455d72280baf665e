/*
 * Follows a prize from its fraction of the bet to whole coins, to the text on a symbol, and to the
 * symbol's cell on the server's board. The plain value tests need no scene. The symbol tests build
 * one with a prize symbol and a machine that listens, where a reel index or a state set on the
 * symbol reaches the machine through the prize. The board tests play a spin first, since cells are
 * looked up from symbols at rest.
 */
#include "slot/kit/board/prize_symbol.h"

#include <gmock/gmock.h>

#include <array>
#include <set>
#include <string_view>

#include "app/framework/scenes/vesk_scene.h"
#include "platform/render/world_text.h"
#include "slot/engine/reels/reel.h"
#include "tests/slot/engine/board_test.h"

namespace lumora {
namespace {

// Coins are times x bet / per, with the fraction dropped: 5 x 3 / 2 gives 7. A negative prize or a
// zero divisor gives 0 coins.
TEST(PrizeTest, CoinsAtABetAreCutToWholeCoins) {
  const struct {
    Prize prize;
    Coins bet;
    Coins coins;
  } cases[] = {
      {{3, 1}, 500, 1500},
      {{1, 2}, 400, 200},
      {{5, 2}, 3, 7},
      {{2500, 1000}, 400, 1000},
      {{0, 1}, 500, 0},
      {{-3, 1}, 500, 0},  // A jackpot's mark, no coins.
      {{1, 0}, 500, 0},
      // No overflow on the way: 2^62 bets of 8, divided by 16.
      {{int64_t{1} << 62, 16}, 8, Coins{1} << 61},
  };
  for (const auto& [prize, bet, coins] : cases) {
    EXPECT_EQ(prize.At(bet), coins) << prize.times << "/" << prize.per << " at " << bet;
  }
}

// The way back from coins to a prize always has a divisor of 1 here: 1499 at a bet of 500 is two
// whole bets, and the remaining 499 are lost.
TEST(PrizeTest, ServerCoinsInWholeBets) {
  const struct {
    int64_t coins;
    Coins bet;
    Prize prize;
  } cases[] = {
      {1500, 500, {3, 1}}, {1499, 500, {2, 1}},  // Rounded down to a whole bet.
      {499, 500, {0, 1}},  {1500, 0, {0, 1}},    // No bet: no prize.
      {-500, 500, {0, 1}},
  };
  for (const auto& [coins, bet, prize] : cases) {
    EXPECT_EQ(Prize::InWholeBets(coins, bet), prize) << coins << " at " << bet;
  }
}

// The third argument is where the cells begin in the list: cell 1 from entry 2 on is entry 3,
// which holds 11.
TEST(CellValueTest, ReadsACellOrZero) {
  const Extras values = {0, 7, 9, 11};
  EXPECT_EQ(CellValue(values, 1), 7);
  EXPECT_EQ(CellValue(values, 1, 2), 11);
  EXPECT_EQ(CellValue(values, 2, 2), 0);  // Beyond the list.
  EXPECT_EQ(CellValue(values, std::nullopt), 0);
  EXPECT_EQ(CellValue(values, -1), 0);
  EXPECT_EQ(CellValue(Extras(), 0), 0);  // Absent.
}

// Writes down what it hears and answers a placed symbol with a prize one higher than its reel
// index, so that a test can see the answer arrive in the texts.
class ListeningMachine final : public BaseSlotMachine, public PrizeSymbolListener {
 public:
  void Enter() override {}
  void OnPrizeSymbolPlaced(PrizeSymbol& prize, Symbol& /*symbol*/, int reelIndex) override {
    heard.push_back(reelIndex);
    prize.SetPrize({reelIndex + 1, 1}, 500);
  }
  void OnPrizeSymbolState(PrizeSymbol& /*prize*/, Symbol& /*symbol*/, SymbolParam state) override {
    states.push_back(state.state);
  }
  std::vector<int> heard;
  std::vector<SymbolState> states;
};

class PrizeSymbolTest : public FrameworkTest {
 protected:
  // The scene starts without a machine, so a test can try the symbol alone before it adds one.
  PrizeSymbolTest() : m_scene(Node::Create("Scene").Add<VeskScene>()) {
    Node& symbol = Node::Create("Symbol");
    m_symbol = symbol.Add<Symbol>();
    for (Ref<WorldText>& text : m_texts) text = Node::Create("Text", symbol).Add<WorldText>();
    m_prize = symbol.Add<PrizeSymbol>();
    m_prize->m_PrizeTexts = {m_texts[0], m_texts[1]};
  }

  Ref<VeskScene> m_scene;
  Ref<Symbol> m_symbol;
  std::array<Ref<WorldText>, 2> m_texts;
  Ref<PrizeSymbol> m_prize;
};

TEST_F(PrizeSymbolTest, WritesEveryTextAndAgainForANewBet) {
  m_prize->upperCaseUnit = false;
  m_prize->SetPrize({3, 1}, 500);
  EXPECT_EQ(m_texts[0]->GetText(), "1.5k");
  EXPECT_EQ(m_texts[1]->GetText(), "1.5k");
  // The prize is kept when only the bet changes: 3 x 1000 is written without setting it again.
  m_prize->SetBet(1000);
  EXPECT_EQ(m_texts[1]->GetText(), "3k");
  m_prize->SetPrize({7, 1}, 100);  // Below the unit's least value: in full.
  EXPECT_EQ(m_texts[0]->GetText(), "700");

  m_prize->upperCaseUnit = true;
  m_prize->SetPrize({5, 2}, 1000);
  EXPECT_EQ(m_texts[0]->GetText(), "2.5K");
  m_prize->SetPrize({1234567, 1}, 1);
  EXPECT_EQ(m_texts[0]->GetText(), "1.23M");
}

// With a bet of 1 the coins equal the prize. Digits are cut and not rounded: 1234567 becomes
// 1,234k, where rounding would give 1,235k.
TEST_F(PrizeSymbolTest, CutsItsCoinsByThousandsToFitItsDigits) {
  m_prize->fitDigits = 6;
  m_prize->upperCaseUnit = false;
  const struct {
    Coins coins;
    std::string_view text;
  } cases[] = {{700, "700"},
               {12345, "12,345"},
               {123456, "123,456"},
               {1234567, "1,234k"},
               {123456789, "123m"}};
  for (const auto& [coins, text] : cases) {
    m_prize->SetPrize({static_cast<int64_t>(coins), 1}, 1);
    EXPECT_EQ(m_texts[0]->GetText(), text) << coins;
  }
}

TEST_F(PrizeSymbolTest, AReelThatTakesItAsksTheMachineOfTheScene) {
  m_symbol->SetReelIndex(2);  // No machine yet: nothing happens.
  const Ref<ListeningMachine> first =
      Node::Create("SlotMachine", m_scene->GetNode()).Add<ListeningMachine>();
  m_symbol->SetReelIndex(3);
  EXPECT_EQ(first->heard, std::vector<int>{3});
  // The machine set this prize during SetReelIndex: reel 3 gives 4 times the bet of 500, so 2000
  // coins.
  EXPECT_EQ(m_prize->prize(), (Prize{4, 1}));
  EXPECT_EQ(m_texts[0]->GetText(), "2K");

  // A pooled symbol outlives the machine that it asked.
  first->GetNode().Destroy();
  // A frame passes before the next machine joins, and the symbol then has to find that one instead
  // of keeping the first.
  Step();
  const Ref<ListeningMachine> second =
      Node::Create("SlotMachine", m_scene->GetNode()).Add<ListeningMachine>();
  m_symbol->SetReelIndex(0);
  EXPECT_EQ(second->heard, std::vector<int>{0});
}

TEST_F(PrizeSymbolTest, TheMachineHearsEveryStateOfTheSymbol) {
  m_symbol->SetState(SymbolState::SPIN);  // No machine yet: nothing happens.
  const Ref<ListeningMachine> machine =
      Node::Create("SlotMachine", m_scene->GetNode()).Add<ListeningMachine>();
  m_symbol->SetState(SymbolState::SPIN);
  m_symbol->SetState(SymbolState::APPEAR);
  m_symbol->SetState(SymbolState::SPIN_STOP);
  m_symbol->SetState(SymbolState::SPIN_STOP);  // Each time, also the same state again.
  // The list begins with the second SPIN, as the first was set before there was a machine to hear
  // it.
  EXPECT_EQ(machine->states,
            (std::vector<SymbolState>{SymbolState::SPIN, SymbolState::APPEAR,
                                      SymbolState::SPIN_STOP, SymbolState::SPIN_STOP}));
}

class StopWindowTest : public BoardTest {};

// At rest, each visible symbol came from the stop window, on its cell of the server's board; the
// hidden ones beyond it only passed by.
TEST_F(StopWindowTest, FindsTheCellOfASymbolFromTheStopWindow) {
  MakeBoard({.columns = 5, .rows = 3});
  Play(Plain());
  for (int reel = 0; reel < 5; ++reel) {
    const Reel& shown = m_reels->GetReel(reel);
    for (int row = 0; row < 3; ++row) {
      // Rows count from the bottom, the server's cells from the top: on reel 3 the lowest row is
      // cell 3 + 5 x 2 = 13 and the highest is cell 3.
      EXPECT_EQ(StopWindowCell(shown, shown.GetSymbol(row), 5), reel + 5 * (2 - row));
    }
    EXPECT_EQ(StopWindowCell(shown, shown.GetSymbolIncludeExtraSymbols(0), 5), std::nullopt);
    EXPECT_EQ(StopWindowCell(shown, shown.GetSymbolIncludeExtraSymbols(shown.symbolCount() - 1), 5),
              std::nullopt);
  }
}

TEST_F(StopWindowTest, FindsTheCellOfAShownSymbolAndWritesEveryPrizeAtANewBet) {
  MakeBoard({.columns = 5, .rows = 3});
  Play(Plain());
  std::vector<Ref<WorldText>> texts;
  for (int reel = 0; reel < 5; ++reel) {
    const Reel& shown = m_reels->GetReel(reel);
    for (int row = 0; row < 3; ++row) {
      EXPECT_EQ(VisibleCell(shown, shown.GetSymbol(row), 5), reel + 5 * (2 - row));
    }
    EXPECT_EQ(VisibleCell(shown, shown.GetSymbolIncludeExtraSymbols(0), 5), std::nullopt);
    // A symbol is found only through its own reel. The remainder pairs the last reel with the
    // first.
    EXPECT_EQ(VisibleCell(m_reels->GetReel((reel + 1) % 5), shown.GetSymbol(0), 5), std::nullopt);
  }

  // Two prize symbols on the board; the others are left alone.
  for (const int reel : {1, 3}) {
    Symbol& symbol = m_reels->GetReel(reel).GetSymbol(1);
    const Ref<PrizeSymbol> prize = symbol.GetNode().Add<PrizeSymbol>();
    texts.push_back(Node::Create("Text", symbol.GetNode()).Add<WorldText>());
    prize->m_PrizeTexts = {texts.back()};
    prize->SetPrize({reel, 1}, 100);
    symbol.SetState(SymbolState::HIT);
  }
  // This symbol is lit too but carries no prize, so its HIT must survive the new bet.
  m_reels->GetReel(0).GetSymbol(1).SetState(SymbolState::HIT);
  ShowPrizesAtBet(*m_reels, 1000);
  EXPECT_EQ(texts[0]->GetText(), "1K");
  EXPECT_EQ(texts[1]->GetText(), "3K");
  // By default a symbol whose prize is rewritten also goes back to NORMAL.
  EXPECT_EQ(m_reels->GetReel(3).GetSymbol(1).GetState(), SymbolState::NORMAL);
  EXPECT_EQ(m_reels->GetReel(0).GetSymbol(1).GetState(), SymbolState::HIT);

  // A hidden row's prize waits for a bet that asks for the hidden rows too; the states then stay.
  Symbol& hidden = m_reels->GetReel(2).GetSymbolIncludeExtraSymbols(0);
  const Ref<PrizeSymbol> unseen = hidden.GetNode().Add<PrizeSymbol>();
  texts.push_back(Node::Create("Text", hidden.GetNode()).Add<WorldText>());
  unseen->m_PrizeTexts = {texts.back()};
  unseen->SetPrize({2, 1}, 100);
  hidden.SetState(SymbolState::HIT);
  ShowPrizesAtBet(*m_reels, 2000);
  // Still 2 x 100: the hidden row was passed over, so its text keeps the old bet.
  EXPECT_EQ(texts[2]->GetText(), "200");
  // The call before put this symbol back to NORMAL, so it is lit again to show that backToNormal =
  // false leaves it alone.
  m_reels->GetReel(3).GetSymbol(1).SetState(SymbolState::HIT);
  ShowPrizesAtBet(*m_reels, 2000, {.hiddenRows = true, .backToNormal = false});
  EXPECT_EQ(texts[2]->GetText(), "4K");
  EXPECT_EQ(texts[1]->GetText(), "6K");
  EXPECT_EQ(hidden.GetState(), SymbolState::HIT);
  EXPECT_EQ(m_reels->GetReel(3).GetSymbol(1).GetState(), SymbolState::HIT);
}

class DecoyTest : public FrameworkTest {};

TEST_F(DecoyTest, DrawsOnlyFromTheTable) {
  static constexpr std::array<int, 4> kTable{1, 2, 15, -1};
  std::set<int> drawn;
  // The set drops repeats, so 400 draws must turn up all four entries and nothing else. An empty
  // table gives 0, which is not one of them.
  for (int i = 0; i < 400; ++i) drawn.insert(DrawDecoy(std::span<const int>(kTable)));
  EXPECT_EQ(drawn, (std::set<int>{-1, 1, 2, 15}));
  EXPECT_EQ(DrawDecoy(std::span<const int>()), 0);
}

}  // namespace
}  // namespace lumora
