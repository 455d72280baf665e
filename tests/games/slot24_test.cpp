#include "games/slot24/slot24.h"

#include <fmt/format.h>

#include "games/slot24/slot24_popups.h"
#include "platform/ui/text.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;

constexpr int S = 64;  // The sun, a scatter.
constexpr int W = 32;  // The cactus, a wild.
constexpr char kResultPopup[] = "Slot24_FreeSpinResultPopup";

// A board from its rows, the top one first.
std::vector<int> Rows(const std::vector<int>& top, const std::vector<int>& middle,
                      const std::vector<int>& bottom) {
  std::vector<int> board = top;
  board.insert(board.end(), middle.begin(), middle.end());
  board.insert(board.end(), bottom.begin(), bottom.end());
  return board;
}

// A pay of the first three cells of a row, counted from the top.
std::string RowPay(int row) {
  return fmt::format(R"({{"line": {}, "pay": 60, "pos": {}}})", row, 0b111 << (row * 5));
}

class Slot24Test : public GameTest {
 protected:
  Slot24Test() {
    Enter(24);
    m_machine->reelController()->onEnd.Subscribe(this, [this](int reelIndex, Reel&) {
      for (const int cell : CellsIn(SymbolState::ETC_1)) {
        if (cell % 5 == reelIndex) m_litCells.push_back(cell);
      }
    });
  }

  std::vector<int> m_litCells;  // Suns as their reels end.
};

TEST_F(Slot24Test, ASunLightsOnlyInTheMiddleRowWhileEachEarlierReelLitOne) {
  const std::vector<int> top = {1, 2, 4, 8, 16};
  const std::vector<int> bottom = {2, 4, 8, 16, 1};
  const std::pair<std::vector<int>, std::vector<int>> cases[] = {
      {Rows(top, {S, S, S, S, 1}, bottom), {5, 6, 7}},  // Not on the fourth reel.
      {Rows(top, {S, 2, S, 8, 16}, bottom), {5}},
      // A sun on the first reel's top row is not lit, and ends the chain.
      {Rows({S, 2, 4, 8, 16}, {1, S, S, 8, 16}, bottom), {}},
  };
  for (const auto& [board, lit] : cases) {
    SpinTo(board);
    RunToState(SlotState::IdleState);
    EXPECT_EQ(std::exchange(m_litCells, {}), lit) << testing::PrintToString(board);
  }
}

TEST_F(Slot24Test, TheBestHighSymbolLeadingAWinningLinePicksTheSound) {
  struct Case {
    std::vector<int> board;
    std::vector<std::string> pays;
    std::string sound;  // Empty for none.
  };
  const std::vector<int> low = {1, 2, 1, 2, 1};
  const Case cases[] = {
      // Wilds on the first two reels lead to the eagle on the third.
      {Rows(low, {W, W, 16, 16, 2}, low), {RowPay(1)}, "High_3_SFX"},
      {Rows({4, 4, 4, 1, 2}, {8, 8, 8, 2, 1}, low), {RowPay(0), RowPay(1)}, "High_2_SFX"},
      // Low symbols lead, and a wild stands anywhere on the screen.
      {Rows({1, 1, 1, 2, 4}, {2, 4, 8, 16, W}, low), {RowPay(0)}, "WildSymbolSFX"},
      {Rows({1, 1, 1, 2, 4}, {2, 4, 8, 16, 1}, low), {RowPay(0)}, ""},
      // A line of wilds alone is no high symbol.
      {Rows(low, {W, W, W, W, W}, low), {RowPay(1)}, "WildSymbolSFX"},
  };
  const char* const sounds[] = {"High_1_SFX", "High_2_SFX", "High_3_SFX", "WildSymbolSFX"};
  for (const Case& each : cases) {
    SpinTo(each.board, fmt::format(R"("pays": [{}])", fmt::join(each.pays, ",")));
    RunToState(SlotState::ResultState);
    RunFor(0.1);
    for (const char* sound : sounds) {
      EXPECT_EQ(IsPlaying(sound), sound == each.sound) << sound << " " << each.sound;
    }
    RunToState(SlotState::IdleState);
  }
  // The next spin silences them.
  SpinTo(cases[0].board, fmt::format(R"("pays": [{}])", RowPay(1)));
  EXPECT_FALSE(IsPlaying("High_3_SFX"));
  RunToState(SlotState::IdleState);
}

TEST_F(Slot24Test, FindScatterLooksAtTheInnerRowsOfTheResultOnly) {
  SpinTo(Rows({S, 2, 4, 8, 16}, {1, S, 4, 8, 16}, {2, 4, S, 16, 1}));
  RunToState(SlotState::IdleState);
  const Slot24& machine = *m_machine.As<Slot24>();
  EXPECT_EQ(machine.FindScatter(0), -1);
  EXPECT_EQ(machine.FindScatter(1), 1);  // The middle row, from the bottom.
  EXPECT_EQ(machine.FindScatter(2), -1);
}

// Against a bet of 100: the congratulation with collect and close (and share, but the test player
// is a guest) down to a single coin, the "complete" panel with OK alone for nothing. The buttons
// come only once the opening has played, and Space closes nothing.
TEST_F(Slot24Test, TheResultPopupGradesTheRunAndOffersItsButtonsOnceItHasOpened) {
  using WinType = Slot24_FreeSpinResultPopup::WinType;
  const std::pair<Coins, WinType> cases[] = {
      {100, WinType::GOOD}, {99, WinType::NORMAL}, {0, WinType::BAD}};
  for (const auto& [coins, grade] : cases) {
    Ref<Slot24_FreeSpinResultPopup> popup;
    const RoutineHandle showing =
        m_machine->StartRoutine(ShowNewPopupWith<Slot24_FreeSpinResultPopup>(
            *m_machine, kResultPopup, [&popup, coins](Slot24_FreeSpinResultPopup& opened) {
              popup = opened;
              opened.Init(coins, 100, 30);
            }));
    ASSERT_TRUE(RunUntil([&popup] { return static_cast<bool>(popup); }));
    const bool isWin = grade != WinType::BAD;
    EXPECT_EQ(popup->winType, grade) << coins;
    const auto shown = [&popup](std::string_view path) {
      return popup->GetNode().Find(path)->IsActiveSelf();
    };
    EXPECT_FALSE(shown("Body/Panel/Win/Close")) << coins;
    EXPECT_FALSE(shown("Body/Panel/Buttons/Collect")) << coins;
    RunFor(1.1);
    EXPECT_EQ(shown("Body/Panel/Win/Close"), isWin) << coins;
    EXPECT_EQ(shown("Body/Panel/Buttons/Collect"), isWin) << coins;
    EXPECT_FALSE(shown("Body/Panel/Buttons/Share")) << coins;
    EXPECT_EQ(shown("Body/Panel/Buttons/OK"), !isWin) << coins;
    EXPECT_EQ(shown("Body/Panel/NoWin"), !isWin) << coins;
    popup->onSpaceInput();
    RunFor(0.5);
    EXPECT_TRUE(showing.IsRunning()) << coins;
    popup->Close();
    RunFor(0.5);
    EXPECT_FALSE(showing.IsRunning()) << coins;
  }
}

TEST_F(Slot24Test, ThePaytableOpensOnItsFirstPageAgain) {
  const Ref<Slot24_Paytable> paytable =
      AssetBundleManager::Instance()
          .GetSceneObject(m_model.assetBundleName, "Slot24_Paytable")
          ->Get<Slot24_Paytable>();
  paytable->Init();
  paytable->OnClickPageLeft();
  EXPECT_EQ(paytable->page(), 2);  // From the first to the last.
  paytable->Close();
  EXPECT_EQ(paytable->page(), 0);
}

// The result shows its amount before writing it, so it counts up also after a run that won
// nothing.
TEST_F(Slot24Test, TheResultCountsUpAfterARunThatWonNothing) {
  const Ref<AnimatedNumberCount> counter =
      ResultCounterAfterARunThatWonNothing<Slot24_FreeSpinResultPopup>(
          "Slot24_FreeSpinResultPopup");
  ASSERT_TRUE(counter);
  RunFor(0.3f);  // Past its "start".
  EXPECT_TRUE(counter->inRunning());
  EXPECT_NE(counter->text()->GetText(), "500");
  RunFor(1.5f);
  EXPECT_EQ(counter->text()->GetText(), "500");
}

// The total stands at 0 while "start" plays, and counts up once it has played.
TEST_F(Slot24Test, TheResultCountsItsTotalOnceItsOpeningHasPlayed) {
  m_machine->StartRoutine(
      ShowPopup<Slot24_FreeSpinResultPopup>(kResultPopup, Coins{500}, Coins{100}, 30.0f));
  RunFor(0.4f);
  const Ref<Popup> popup = PopupManager::Instance().GetPopup<Slot24_FreeSpinResultPopup>();
  ASSERT_TRUE(popup);
  const Ref<AnimatedNumberCount> counter = popup->GetNode().GetInChildren<AnimatedNumberCount>();
  ASSERT_TRUE(counter);
  EXPECT_EQ(counter->text()->GetText(), "0");
  RunFor(0.3f);
  EXPECT_NE(counter->text()->GetText(), "0");
  RunFor(2);
  EXPECT_EQ(counter->text()->GetText(), "500");
}

// Both popups play "start" once and then "loop" for as long as they are shown, the result with a
// win as without.
TEST_F(Slot24Test, ThePopupsPlayStartAndThenLoop) {
  using testing::ElementsAre;
  EXPECT_THAT(BodyClipsWhileShowing(
                  ShowPopup<Slot24_FreeSpinStartPopup>("Slot24_FreeSpinStartPopup", 30.0f)),
              ElementsAre("start", "loop"));
  for (const Coins won : {Coins{500}, Coins{0}}) {
    EXPECT_THAT(BodyClipsWhileShowing(
                    ShowPopup<Slot24_FreeSpinResultPopup>(kResultPopup, won, Coins{100}, 30.0f)),
                ElementsAre("start", "loop"))
        << won;
  }
}

// Its start button goes at once as the popup is closed, before the popup fades out.
TEST_F(Slot24Test, TheStartPopupHidesItsButtonBeforeItFades) {
  ExpectTheStartButtonGoesBeforeTheFade<Slot24_FreeSpinStartPopup>(
      ShowPopup<Slot24_FreeSpinStartPopup>("Slot24_FreeSpinStartPopup", 30.0f));
}

// At each showing the start button starts pulsing from its own size.
TEST_F(Slot24Test, TheStartButtonPulsesFromItsOwnSizeAtEachShowing) {
  std::vector<float> scales;  // As it comes.
  for (int showing = 0; showing < 2; ++showing) {
    m_machine->StartRoutine(
        ShowPopup<Slot24_FreeSpinStartPopup>("Slot24_FreeSpinStartPopup", 30.0f));
    RunFor(1.02f);
    const Ref<Popup> popup = PopupManager::Instance().GetPopup<Slot24_FreeSpinStartPopup>();
    ASSERT_TRUE(popup);
    const Ref<Node> start = popup->GetNode().Find("Body/Panel/Start");
    ASSERT_TRUE(start->IsActiveSelf());
    scales.push_back(start->LocalScale().x);
    RunFor(0.4f);  // Half-way up its pulse.
    EXPECT_GT(start->LocalScale().x, 1.05f);
    popup->Close();
    RunFor(0.5f);
  }
  EXPECT_LT(scales[0], 1.02f);
  EXPECT_LT(scales[1], 1.02f);
}

}  // namespace
}  // namespace lumora
