#include "games/slot79/slot79.h"

#include <string>
#include <vector>

#include "framework/popups/popup_manager.h"
#include "platform/render/camera.h"
#include "platform/scene/clock.h"
#include "platform/ui/text.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"
#include "tests/support/screenshot.h"

namespace lumora {
namespace {

constexpr int H = 512;   // The dragon.
constexpr int W = 2048;  // The wild.

TEST(Slot79Rules, TheGoodSignFiresOnItsDraws) {
  using enum WinType;
  struct Case {
    Slot79::GoodSignCase teaser;
    bool fires;
  };
  const Case cases[] = {
      {{.draw = 0, .coins = 9}, false},
      {{.draw = 19, .coins = 10}, true},
      {{.draw = 20, .coins = 10}, false},
      {{.draw = 39, .inFreeSpins = true, .coins = 10}, true},
      {{.draw = 40, .inFreeSpins = true, .coins = 12}, false},
      {{.draw = 39, .winType = HUGEWIN, .highSymbols = true}, true},
      {{.draw = 39, .winType = BIGWIN, .highSymbols = true}, false},
      {{.draw = 40, .winType = MEGAWIN, .highSymbols = true}, false},
      {{.draw = 59, .winType = BIGWIN, .inFreeSpins = true, .highSymbols = true}, true},
      {{.draw = 60, .winType = MEGAWIN, .inFreeSpins = true, .highSymbols = true}, false},
      // The flags rule the draw alone, whatever lies on the board.
      {{.draw = 5, .winType = NORMAL, .highSymbols = true, .coins = 12}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Slot79::FiresGoodSign(c.teaser), c.fires)
        << "draw " << c.teaser.draw << ", coins " << c.teaser.coins << ", flags "
        << c.teaser.highSymbols << ", free " << c.teaser.inFreeSpins;
  }
}

// `pays` lines, each over the first `highs` reels of the middle row, on a board of dragons.
SpinResult LinesOfDragons(int pays, int highs) {
  SpinResult result;
  result.symbols =
      SharedList<SharedList<int>>(std::vector<SharedList<int>>(5, SharedList<int>{1, H, 1}));
  result.symbols[4] = SharedList<int>{1, W, 1};
  std::vector<PaylineHitInfo> list;
  for (int i = 0; i < pays; ++i) {
    PaylineHitInfo pay;
    pay.reelPositionList = RowsByReel::OfSize(5);
    for (int reel = 0; reel < 5; ++reel) {
      if (reel < highs) pay.reelPositionList[reel].push_back(1);
    }
    list.push_back(pay);
  }
  result.paylineHitDataList = list;
  return result;
}

TEST(Slot79Rules, ManyLinesOfHighSymbolsSetTheFlags) {
  using Flags = Slot79::HighSymbolFlags;
  struct Case {
    const char* name;
    int pays, highs;
    bool bigWin;
    Flags flags;
  };
  const Case cases[] = {
      {"four pays of three", 4, 3, true, {}},
      {"seventeen of three", 17, 3, false, {.threeOfKind = true}},
      {"sixteen of three", 16, 3, true, {}},
      {"five of four", 5, 4, false, {.fourOfKind = true}},
      {"seven of four with a big win", 7, 4, true, {.fourOfKind = true}},
      {"seven of four, five of them counted", 5, 4, false, {.fourOfKind = true}},
      {"the wild on the last reel counts", 17, 5, false, {.threeOfKind = true, .fourOfKind = true}},
      {"two of each", 20, 2, true, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Slot79::HighSymbolFlagsOf(LinesOfDragons(c.pays, c.highs), c.bigWin), c.flags)
        << c.name;
  }
  // One four-line among more than six three-lines needs a big win.
  SpinResult mixed = LinesOfDragons(7, 3);
  mixed.paylineHitDataList[0].reelPositionList[3].push_back(1);
  EXPECT_EQ(Slot79::HighSymbolFlagsOf(mixed, /*isBigWin=*/true), Flags{.fourOfKind = true});
  EXPECT_EQ(Slot79::HighSymbolFlagsOf(mixed, /*isBigWin=*/false), Flags{});
}

class Slot79Test : public GameTest {
 protected:
  Slot79Test() {
    Look();
    Enter(79);
  }
  // The cameras of the slot scene, so that a shot shows the machine as a player sees it.
  static void Look() {
    Node& main = Node::Create("Main Camera");
    main.SetLocalPosition({0, 0, -10});
    Camera& world = main.Add<Camera>();
    world.layerMask = MaskOf(Layer::Default) | MaskOf(Layer::Reel) | MaskOf(Layer::Paylines);
    world.clear = Camera::Clear::Color;
    Node& over = Node::Create("UI Camera");
    over.SetLocalPosition({0, 0, -10});
    Camera& ui = over.Add<Camera>();
    ui.layerMask = MaskOf(Layer::UI) | MaskOf(Layer::Effect);
    ui.depth = 1;
  }
  Slot79& Machine() { return *m_machine.As<Slot79>(); }
  Ref<Node> Find(const std::string& path) const { return m_machine->GetNode().Find(path); }
};

// Column by column, each from its top row: a coin is struck (ETC_2; ETC_3 for 888) and its worth
// goes into the big coin.
TEST_F(Slot79Test, CoinsAreStruckColumnByColumnTopRowFirst) {
  // Server cells 1 (column 1, top), 7 (column 2, middle), 2 (column 2, top) and 14.
  const std::vector<int64_t> extras = {0, 5, 888, 0, 0, 0, 0, 188, 0, 0, 0, 0, 0, 0, 7};
  std::string list;
  for (const int64_t value : extras) list += (list.empty() ? "" : ",") + std::to_string(value);
  SpinTo({1, 2, 4, 8, 16, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2},
         R"("extras": [)" + list + R"(], "pays": [{"line": -1, "pay": 100}])");
  std::vector<int> struck;
  std::vector<SymbolState> last(15, SymbolState::NORMAL);
  ASSERT_TRUE(RunUntil(
      [&] {
        const Cells lit = CellsIn(SymbolState::ETC_2);
        for (const int cell : lit) {
          if (std::ranges::find(struck, cell) == struck.end()) struck.push_back(cell);
        }
        for (const int cell : CellsIn(SymbolState::ETC_3)) {
          if (std::ranges::find(struck, cell) == struck.end()) struck.push_back(cell);
          last[cell] = SymbolState::ETC_3;
        }
        return m_machine->GetCurrentState() == SlotState::IdleState;
      },
      120));
  EXPECT_EQ(struck, (std::vector<int>{1, 2, 7, 14}));
  EXPECT_EQ(last[2], SymbolState::ETC_3);
  const Ref<Node> total = Find("Front/BigCoin/Coin/Total");
  ASSERT_TRUE(total);
  EXPECT_EQ(total->Get<Text>()->GetText(), "0") << "the big coin is reset at the end";
}

TEST_F(Slot79Test, TheBigCoinSumsTheCoinsAsTheyAreStruck) {
  SpinTo(
      {1, 2, 4, 8, 16, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2},
      R"("extras": [0, 5, 888, 0, 0, 0, 0, 188, 0, 0, 0, 0, 0, 0, 7], "pays": [{"line": -1, "pay": 100}])");
  const Ref<Node> total = Find("Front/BigCoin/Coin/Total");
  ASSERT_TRUE(total);
  std::vector<std::string> seen;
  ASSERT_TRUE(RunUntil(
      [&] {
        const std::string text = total->Get<Text>()->GetText();
        if (total->IsActiveInScene() && (seen.empty() || seen.back() != text)) {
          seen.push_back(text);
          if (text == "1,088") Shot("slot79-coins-counted");
        }
        return m_machine->GetCurrentState() == SlotState::IdleState;
      },
      120));
  ASSERT_FALSE(seen.empty());
  EXPECT_THAT(seen, testing::Contains("1,088"));
}

// The mystery tiles show the face that "vars" names; without it they keep the last one.
TEST_F(Slot79Test, TheMysteryTilesShowTheFaceOfTheAnswer) {
  constexpr int M = 1024;
  SpinTo({1, 2, 4, 8, 16, M, M, M, 16, 1, 4, 8, 16, 1, 2}, R"("vars": [128])");
  RunToState(SlotState::IdleState);
  const Cells ids = ShownIds();
  EXPECT_EQ((Cells{ids[5], ids[6], ids[7]}), (Cells{128, 128, 128}));
}

// With pays the result follows 0.2 s after the reels, without any 0.3 s.
TEST_F(Slot79Test, TheResultDelayGoesByThePays) {
  SpinTo({1, 2, 4, 8, 16, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2});
  RunToState(SlotState::ResultState);
  EXPECT_FLOAT_EQ(m_machine->resultDelayTime, 0.3f);
  RunToState(SlotState::IdleState);
  SpinTo({1, 2, 4, 8, 16, 2, 2, 2, 16, 1, 4, 8, 16, 1, 2},
         R"("pays": [{"line": 1, "pay": 40, "pos": 224}])");
  RunToState(SlotState::ResultState);
  EXPECT_FLOAT_EQ(m_machine->resultDelayTime, 0.2f);
}

// The good sign fades out for a second before its close reaches the one who opened it.
TEST_F(Slot79Test, TheGoodSignFadesOutBeforeItCloses) {
  double closedAt = 0;
  const AutoClosePopup::CloseCallback closed(
      this, [&](AutoClosePopup::CloseType) { closedAt = Clock::Time(); });
  const double opened = Clock::Time();
  const RoutineHandle showing = m_machine->StartRoutine(
      ShowPopup<Slot79_RandomPopup>(Slot79::SLOT_RANDOM_POPUP_ID, 5.0f, closed));
  RunFor(5.9);
  EXPECT_TRUE(showing.IsRunning()) << "still fading";
  EXPECT_EQ(closedAt, 0);
  ASSERT_TRUE(RunUntil([&] { return !showing.IsRunning(); }, 5));
  EXPECT_NEAR(closedAt - opened, 6.0, 0.1);
}

// The total's amount fades in from 0.5 s; the close button follows 2 s after the fade began.
TEST_F(Slot79Test, TheTotalOffersCloseTwoSecondsAfterItsAmountBeginsToShow) {
  const RoutineHandle showing = m_machine->StartRoutine(
      ShowPopup<Slot79_TotalPopup>(Slot79::SLOT_TOTAL_POPUP_ID, Coins{500}, Coins{10}, 30.0f));
  RunFor(0.1f);
  Popup& popup = *PopupManager::Instance().GetPopup(0);
  const Ref<Node> close = popup.GetNode().Find("Body/Panel/Buttons/Collect");
  ASSERT_TRUE(close);
  RunFor(2.3f);
  EXPECT_FALSE(close->IsActiveInScene()) << "not before 2.5 s";
  RunFor(0.3f);
  EXPECT_TRUE(close->IsActiveInScene()) << "shown at 2.5 s";
  popup.Close();
  ASSERT_TRUE(RunUntil([&] { return !showing.IsRunning(); }, 3));
}

// Only the start and the total loop "loop", once their buttons are due (1 s, 2.5 s); the spins
// added, the coin bonus and the good sign show their frame at rest.
TEST_F(Slot79Test, OnlyTheStartAndTheTotalLoop) {
  EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot79_FreespinsPopup>(
                  Slot79::SLOT_FREESPINS_POPUP_ID, /*isExtra=*/false, 30.0f)),
              testing::ElementsAre("", "loop"));
  EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot79_TotalPopup>(Slot79::SLOT_TOTAL_POPUP_ID,
                                                                 Coins{500}, Coins{10}, 30.0f)),
              testing::ElementsAre("", "loop"));
  EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot79_ExtraPopup>(Slot79::SLOT_EXTRA_POPUP_ID,
                                                                 /*isExtra=*/true, 30.0f)),
              testing::Each(""));
  EXPECT_THAT(
      BodyClipsWhileShowing(ShowPopup<Slot79_BonusPopup>(Slot79::SLOT_BONUS_POPUP_ID, 30.0f)),
      testing::Each(""));
  EXPECT_THAT(
      BodyClipsWhileShowing(ShowPopup<Slot79_RandomPopup>(Slot79::SLOT_RANDOM_POPUP_ID, 30.0f)),
      testing::Each(""));
}

class Slot79ReentryTest : public GameTest {};

TEST_F(Slot79ReentryTest, ARunThatIsEnteredAgainPlaysNoIntro) {
  StartEntering(79, R"("freegame": 1, "freespin": 8, "freeindx": 3, "totwin": 250)");
  EXPECT_FALSE(m_machine.As<Slot79>()->isIntroPending());
  RunFor(0.5);
  EXPECT_NE(m_machine->GetCurrentState(), SlotState::EnterState) << "no 1.5 s wait";
  EXPECT_EQ(m_model.mode.Get(), "freespin");
}

}  // namespace
}  // namespace lumora
