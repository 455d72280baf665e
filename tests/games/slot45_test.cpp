#include "games/slot45/slot45.h"

#include <fmt/format.h>

#include "framework/popups/popup_manager.h"
#include "games/slot45/slot45_displays.h"
#include "games/slot45/slot45_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/clock.h"
#include "platform/ui/text.h"
#include "slot/engine/reels/reel.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

constexpr int X2 = Slot45::MULTI2_SYMBOL_INDEX;
constexpr int X3 = Slot45::MULTI3_SYMBOL_INDEX;
constexpr int S = 256;  // The star.

// Cells in the server's order: cell i is on reel i % 5, row i / 5 from the top.
std::string Pay(int line, Coins pay, Coins ori, int multiply, int cells) {
  return fmt::format(R"({{"line": {}, "pay": {}, "ori": {}, "mul": {}, "pos": {}}})", line, pay,
                     ori, multiply, cells);
}

constexpr int kMiddle = 1;  // The line of the middle row.

class Slot45Test : public GameTest {
 protected:
  Slot45Test() {
    Enter(45);
    m_machine->reelController()->onSlowdownEnd.Subscribe(this, [this](int reelIndex, Reel&) {
      for (const int cell : CellsIn(SymbolState::ETC_1)) {
        if (cell % 5 == reelIndex) m_litCells.push_back(cell);
      }
    });
  }

  std::vector<int> LitAsTheyLand(const Cells& board) {
    SpinTo(board);
    RunToState(SlotState::IdleState);
    return std::exchange(m_litCells, {});
  }

  // The cells whose symbols show the waiting look once every reel has landed, under the flash
  // that the reel gives a landed symbol.
  std::vector<int> ShownWaitingOnceLanded(const Cells& board) {
    SpinTo(board);
    RunToState(SlotState::EndSpinState);
    std::vector<int> lit;
    for (int cell = 0; cell < 15; ++cell) {
      const Ref<Node> motion = SymbolIn(cell).GetNode().Find("Motion");
      const auto playing = motion->Get<Skeleton>()->Current();
      if (motion->IsActiveSelf() && playing && playing->Name() == "tease") lit.push_back(cell);
    }
    m_litCells.clear();
    return lit;
  }

  Symbol& SymbolIn(int cell) const {
    return m_machine->reelController()->GetReel(cell % 5).GetSymbol(2 - cell / 5);
  }

  std::vector<int> m_litCells;
};

// A visit entered by each test.
class Slot45RunTest : public GameTest {
 protected:
  // The texts of the free-spin popup that are on show, once it has opened, and whether its start
  // button is.
  std::vector<std::string> FreeSpinPopupTexts() {
    Ref<Slot45_FreespinsPopup> popup;
    const auto shown = [&popup] {
      popup = PopupManager::Instance().GetPopup<Slot45_FreespinsPopup>();
      return popup && popup->GetNode().IsActiveInScene();
    };
    if (!RunUntil(shown, 20)) return {"no popup"};
    RunFor(1.5);
    std::vector<std::string> texts;
    for (const Ref<Text>& text : popup->GetNode().GetAllInChildren<Text>(Inactive::Include)) {
      if (text->GetNode().IsActiveInScene()) texts.push_back(text->GetText());
    }
    if (popup->GetNode().Find("Body/Panel/Start")->IsActiveInScene()) texts.emplace_back("[Start]");
    return texts;
  }
};

// What each multiplier cell adds, by reel and row from the top.
TEST(Slot45Shares, TheFirstMultiplierOfALineAddsOneLessThanItsValueAndEveryLaterOneItsValue) {
  const auto resultOf = [](const std::vector<int>& board, const std::vector<PaylineHitInfo>& pays) {
    SpinResult result;
    result.symbols = SharedList<SharedList<int>>::OfSize(5);
    for (int reel = 0; reel < 5; ++reel) {
      for (int row = 0; row < 3; ++row) result.symbols[reel].push_back(board[reel + 5 * row]);
    }
    result.paylineHitDataList = SharedList<PaylineHitInfo>::OfSize(0);
    for (const PaylineHitInfo& pay : pays) result.paylineHitDataList.push_back(pay);
    return result;
  };
  const auto middleRowPay = [](Coins ori, int multiply, int length, int row = 1) {
    PaylineHitInfo pay{.line = row, .pay = ori * multiply, .oriPay = ori, .multiply = multiply};
    pay.reelPositionList = RowsByReel::OfSize(5);
    for (int reel = 0; reel < length; ++reel) pay.reelPositionList[reel].push_back(2 - row);
    return pay;
  };
  std::vector<int> plain(15, 1);

  // One ×3 on a line of 100: it adds 200.
  std::vector<int> board = plain;
  board[7] = X3;
  auto shares = Slot45::MultiplierSharesOf(resultOf(board, {middleRowPay(100, 3, 3)}), 5, 3);
  EXPECT_EQ(shares[2][1], 200u);

  // ×2 on the first reel and ×3 on the third of a line of 50: 50 and 150.
  board = plain;
  board[5] = X2;
  board[7] = X3;
  shares = Slot45::MultiplierSharesOf(resultOf(board, {middleRowPay(50, 5, 4)}), 5, 3);
  EXPECT_EQ(shares[0][1], 50u);
  EXPECT_EQ(shares[2][1], 150u);

  // One ×2 on two lines of 40 and 60, the top one bending through it: one share of 100.
  board = plain;
  board[5] = X2;
  PaylineHitInfo bent = middleRowPay(40, 2, 3);
  bent.line = 3;
  bent.reelPositionList[1] = {2};
  EXPECT_EQ(Slot45::MultiplierSharesOf(resultOf(board, {bent, middleRowPay(60, 2, 3)}), 5, 3)[0][1],
            100u);

  // A pay that no multiplier raised adds nothing.
  EXPECT_EQ(Slot45::MultiplierSharesOf(resultOf(board, {middleRowPay(60, 1, 3)}), 5, 3)[0][1], 0u);
}

// Told at 50 before the hammers; the ×2 adds 50 and the ×3 150, each hammer thumping while it
// adds and shining once done.
TEST_F(Slot45Test, TheHammersAddTheirSharesOneByOne) {
  const Cells board = {1, 2, 4, 8, 16, X2, 1, X3, 1, 8, 4, 8, 16, 1, 2};
  SpinTo(board, fmt::format(R"("pays": [{}])", Pay(kMiddle, 250, 50, 5, 0b1111 << 5)));
  RunToState(SlotState::ResultState);
  std::vector<int> multiplying;
  while (m_machine->GetCurrentState() == SlotState::ResultState && multiplying.size() < 2) {
    RunFor(1.0 / 60);
    for (const int cell : CellsIn(SymbolState::MULTIPLY)) {
      if (std::ranges::count(multiplying, cell) == 0) multiplying.push_back(cell);
    }
  }
  EXPECT_THAT(multiplying, ElementsAre(5, 7));
  RunToState(SlotState::IdleState);
  // Each step also ends by setting its counters to their amounts, "at once".
  std::vector<std::string> counted = m_handler.TakeLog({"win", "earn"});
  std::erase_if(counted, [](const std::string& line) { return line.ends_with(" at once"); });
  EXPECT_THAT(counted, ElementsAre("win 0", "win 50", "win 100", "win 250", "earn 250"));
}

// A jackpot's amount is its popup's: the display counts nothing.
TEST_F(Slot45Test, AJackpotShowsItsCellsAndNoAmount) {
  const Cells board = {1, 2, 4, 8, 16, 2, 2, 2, 8, 1, 4, 8, 16, 1, 2};
  SpinTo(board, fmt::format(R"("jackpot": 1, "pays": [{}])", Pay(kMiddle, 30, 30, 0, 0b111 << 5)));
  RunToState(SlotState::IdleState);
  EXPECT_THAT(m_handler.TakeLog({"win", "popup", "earn"}),
              ElementsAre("win 0", "popup jackpot 30", "popup closed", "earn 30"));
}

// Stars wait while no more than one stopped reel went without one, and go on showing it.
TEST_F(Slot45Test, StarsWaitWhileAtMostOneStoppedReelWentWithoutOne) {
  const std::pair<std::vector<int>, std::vector<int>> cases[] = {
      {{S, S, 1, S, 2}, {0, 1, 3}},
      {{S, 1, 2, 4, S}, {0}},  // The fifth reel has three reels without one before it.
      {{1, 2, S, 4, 8}, {}},
  };
  for (const auto& [topRow, lit] : cases) {
    std::vector<int> board = topRow;
    board.insert(board.end(), {2, 4, 8, 16, 1, 4, 8, 16, 1, 2});
    EXPECT_EQ(LitAsTheyLand(board), lit) << testing::PrintToString(topRow);
    EXPECT_EQ(ShownWaitingOnceLanded(board), lit) << testing::PrintToString(topRow);
  }
}

// The run's start writes no count: its popup shows the title and its words, and its button.
TEST_F(Slot45RunTest, TheRunsStartTellsNoCount) {
  Enter(45);
  SpinTo({S, 1, 2, 4, 8, 1, 2, S, 8, 2, 1, 2, 4, 8, S},
         R"("freegame": 1, "freespin": 3, "freeindx": 0)");
  const std::vector<std::string> texts = FreeSpinPopupTexts();
  EXPECT_THAT(texts, Not(Contains("3")));
  EXPECT_THAT(texts, Contains("FREE SPINS"));
  EXPECT_THAT(texts, Contains("[Start]"));
}

// The spins added show the start's content without its button, and no count either.
TEST_F(Slot45RunTest, SpinsAddedShowTheStartsContentWithoutItsButton) {
  Enter(45, R"("freegame": 1, "freespin": 5, "freeindx": 2)");
  ASSERT_TRUE(RunUntil(
      [this] {
        return m_machine->GetCurrentState() == SlotState::SpinState &&
               !m_model.spinResult.has_value();
      },
      30));
  m_handler.AnswerWaiting(R"("syms": [256, 1, 2, 4, 8, 1, 2, 256, 8, 2, 1, 2, 4, 8, 256],
                             "freegame": 1, "freespin": 8, "freeindx": 3)");
  const std::vector<std::string> texts = FreeSpinPopupTexts();
  EXPECT_THAT(texts, Not(Contains("3")));
  EXPECT_THAT(texts, Contains("FREE SPINS"));
  EXPECT_THAT(texts, Not(Contains("[Start]")));
}

// The start and the spins added play "win" and then loop; the run's result plays nothing, only its
// contents fade in.
TEST_F(Slot45Test, OnlyTheFreeSpinPopupsTitlePlays) {
  for (const bool isExtra : {false, true}) {
    EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot45_FreespinsPopup>(
                    Slot45::SLOT_FREESPINS_POPUP_ID, isExtra, 30.0f)),
                ElementsAre("win", "loop"))
        << isExtra;
  }
  for (const Coins coins : {Coins{500}, Coins{0}}) {
    EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot45_FreespinsResultPopup>(
                    Slot45::SLOT_FREESPINSRESULT_POPUP_ID, coins, Coins{100}, 30.0f)),
                testing::Each(""))
        << coins;
  }
}

// A stop that skips one result leaves the next one's win display whole.
TEST_F(Slot45Test, ASkipCutsItsOwnResultShortAndNotTheNext) {
  m_machine->resultSkipType = ResultSkipType::CLEAR;  // The stop then skips the result too.
  const Cells board = {1, 2, 4, 8, 16, 2, 2, 2, 16, 1, 4, 8, 16, 1, 2};
  const std::string pays = fmt::format(R"("pays": [{}])", Pay(kMiddle, 100, 100, 0, 0b111 << 5));
  SpinTo(board, pays);
  RunToState(SlotState::ResultState);
  m_machine->StopSpin(true);
  RunFor(0.5);
  EXPECT_NE(m_machine->GetCurrentState(), SlotState::ResultState);

  SpinTo(board, pays);
  RunToState(SlotState::ResultState);
  RunFor(0.5);
  EXPECT_EQ(m_machine->GetCurrentState(), SlotState::ResultState);  // Its win is still on show.
}

// A new count of spins left pulses to twice its size and back over a second, flat as the banner
// is; the same count again does not pulse.
TEST_F(Slot45Test, TheSpinsLeftPulseWhenTheyChange) {
  const Ref<Node> banner = m_machine->GetNode().Find("Front/TopDisplay");
  ASSERT_TRUE(banner);
  Slot45_TopDisplay& top = *banner->Get<Slot45_TopDisplay>();
  const Node& count = *banner->Find("FreeSpins/Count");
  const auto pulseAfter = [&](int spinsLeft) {
    top.SetFreeSpin(spinsLeft);
    RunFor(0.5);
    const Vec3 peak = count.LocalScale();
    RunFor(0.55);
    EXPECT_EQ(count.LocalScale(), Vec3(1, 1, 0)) << spinsLeft;
    EXPECT_EQ(count.Get<Text>()->GetText(), std::to_string(spinsLeft));
    return peak;
  };
  EXPECT_EQ(pulseAfter(8), Vec3(2, 2, 0));
  EXPECT_EQ(pulseAfter(8), Vec3(1, 1, 0));
  EXPECT_EQ(pulseAfter(7), Vec3(2, 2, 0));
  EXPECT_TRUE(banner->Find("FreeSpins")->IsActiveSelf());
  top.SetNormal();
  EXPECT_FALSE(banner->Find("FreeSpins")->IsActiveSelf());
  EXPECT_TRUE(banner->Find("Normal")->IsActiveSelf());
  EXPECT_EQ(top.freeSpinRemainCount(), 7);
}

}  // namespace
}  // namespace lumora
