#include "games/slot35/slot35.h"

#include <cmath>
#include <set>

#include "framework/counting/animated_number_count.h"
#include "games/slot35/slot35_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"
#include "tests/support/screenshot.h"

namespace lumora {
namespace {

constexpr int S = 4096;  // The horn.
constexpr int B = 8192;  // The drum.

class Slot35Test : public GameTest {
 protected:
  Slot35Test() { Enter(35); }

  Slot35& Machine() const { return *m_machine.As<Slot35>(); }
  Ref<Node> Part(std::string_view path) const { return m_machine->GetNode().Find(path); }
  int64_t Total() const {
    return Part("Front/Wheels/Total/Coins")->Get<AnimatedNumberCount>()->GetNumber();
  }
  // Spins a bonus of these `extras` and waits for its board.
  void SpinToBoard(const std::string& extras) {
    SpinTo({1, B, 2, 4, 8, /**/ 1, 2, B, 4, 8, /**/ 1, 2, 4, B, 8},
           R"("extras": [)" + extras + "]");
    ASSERT_TRUE(RunUntil([&] { return Machine().pickBoard()->IsMinigameReady(); }));
  }
  void PickToTheEnd() {
    for (int group = 1; group <= 8; ++group) {
      for (int place = 1; place <= 3; ++place) Machine().OnPickTile(10 * group + place);
    }
  }
  // The board picked to its end, and the intro's button pressed as soon as it shows.
  void PickAndStartTheWheels() {
    PickToTheEnd();
    ASSERT_TRUE(RunUntil([&] { return Part("Front/Intro")->IsActiveSelf(); }, 10));
    RunFor(0.2);  // Its button comes alive 0.1 s after it shows.
    Machine().OnClickIntro();
  }
};

// Horns light on reels 1, 3 and 5 in turn, drums on reels 2, 3 and 4; one that does not keep its
// chain is set aside. A drum on the first reel runs the drums' count ahead of the reels.
TEST_F(Slot35Test, HornsAndDrumsLightInTurnAndTheOthersAreSetAside) {
  std::set<int> lit;
  std::set<int> aside;
  m_machine->reelController()->onSlowdownEnd.Subscribe(this, [&] {
    for (const int cell : CellsIn(SymbolState::ETC_1)) lit.insert(cell);
    for (const int cell : CellsIn(SymbolState::NOT_APPEAR)) aside.insert(cell);
  });
  const struct {
    Cells board;
    std::set<int> lit;
    std::set<int> aside;
  } cases[] = {
      {{S, 1, 2, 4, 8, /**/ 1, 2, S, 4, 8, /**/ 1, 2, 4, 8, S}, {0, 7, 14}, {}},
      {{S, 1, 2, 4, S, /**/ 1, 2, 4, 4, 8, /**/ 1, 2, 4, 8, 16}, {0}, {4}},
      {{S, 1, 2, 4, 8, /**/ S, 2, 4, 4, 8, /**/ 1, 2, 4, 8, 16}, {5}, {0}},
      {{1, S, S, 4, 8, /**/ 1, 2, 4, 4, 8, /**/ 1, 2, 4, 8, 16}, {}, {1, 2}},
      {{1, B, 2, 4, 8, /**/ 1, 2, B, 4, 8, /**/ 1, 2, 4, B, 8}, {1, 7, 13}, {}},
      {{1, 2, B, 4, 8, /**/ 1, 2, 4, B, 8, /**/ 1, 2, 4, 8, 16}, {}, {2, 8}},
      {{B, B, 2, 4, 8, /**/ 1, 2, B, 4, 8, /**/ 1, 2, 4, B, 8}, {}, {0, 1, 7, 13}},
      {{1, B, 2, 4, 8, /**/ 1, B, 4, 4, 8, /**/ 1, 2, B, 8, 16}, {6}, {1, 12}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.board));
    lit.clear();
    aside.clear();
    SpinTo(c.board);
    RunToState(SlotState::IdleState);
    EXPECT_EQ(lit, c.lit);
    EXPECT_EQ(aside, c.aside);
  }
}

// The order ends with the kind's third showing, and holds every other kind at most twice.
TEST_F(Slot35Test, TheRevealOrderEndsWithTheThirdOfTheKindAndHoldsNoOtherThreeTimes) {
  for (int kind = 0; kind < Slot35::kKinds; ++kind) {
    for (int draw = 0; draw < 200; ++draw) {
      const std::vector<int> order = Slot35::DrawRevealOrder(kind);
      ASSERT_GE(order.size(), 3u);
      ASSERT_LE(order.size(), 9u);
      EXPECT_EQ(order.back(), kind);
      for (int other = 0; other < Slot35::kKinds; ++other) {
        const auto count = std::ranges::count(order, other);
        EXPECT_EQ(count == 3, other == kind) << other;
        EXPECT_LE(count, 3);
      }
    }
  }
  EXPECT_TRUE(Slot35::DrawRevealOrder(Slot35::kKinds).empty());
  EXPECT_TRUE(Slot35::DrawRevealOrder(-1).empty());
}

// The outcome gives the kind, and the kind the wheels and the doubling. An answer that breaks the
// layout names no bonus, rather than a draw that never ends or values read past its end.
TEST(Slot35BonusTest, AnAnswerNamesABonusOnlyWhereItHoldsOneOfAKind) {
  const auto bonus = [](std::vector<int64_t> values) { return Slot35::BonusOf(Extras(values)); };
  const std::optional<Slot35::Bonus> two = bonus({2, 500, 5000, 30, 300});
  ASSERT_TRUE(two);
  EXPECT_EQ(two->kind, 0);
  EXPECT_EQ(two->wheels, 2);
  EXPECT_EQ(two->multiplier, 1);
  EXPECT_EQ(two->stops[1].value, 30);
  EXPECT_EQ(two->stops[1].coins, 300u);

  const struct {
    std::vector<int64_t> extras;
    int kind, wheels, multiplier;
  } kinds[] = {{{3, 15, 1, 20, 2, 30, 3}, 1, 3, 1},
               {{4, 0, 9}, 2, 1, 2},
               {{6, 50, 1, 60, 2, 75, 3}, 3, 3, 2},
               {{5, 50, 1, 60, 2, 75, 3}, 3, 3, 2}};  // 5 behaves as 6.
  for (const auto& c : kinds) {
    const std::optional<Slot35::Bonus> b = bonus(c.extras);
    ASSERT_TRUE(b) << c.extras[0];
    EXPECT_EQ(std::tuple(b->kind, b->wheels, b->multiplier),
              std::tuple(c.kind, c.wheels, c.multiplier));
  }

  EXPECT_FALSE(Slot35::BonusOf(Extras()));
  const std::vector<int64_t> broken[] = {{},  {7, 500, 1}, {1, 500, 1}, {3, 15, 1, 20, 2},
                                         {4}, {4, 45, 90}, {4, 20, -1}};
  for (const auto& extras : broken) EXPECT_FALSE(bonus(extras)) << testing::PrintToString(extras);
}

// Each pick reveals the next kind of the order wherever it lands; a tile counts once, and once the
// kind has shown three times no tile does.
TEST_F(Slot35Test, APickRevealsTheNextKindAndATileCountsOnce) {
  SpinToBoard("4, 20, 400");
  const Slot35_PickBoard& board = *Machine().pickBoard();
  Machine().OnPickTile(11);
  Machine().OnPickTile(11);
  RunFor(1);
  Shot("slot35-board");
  Machine().OnPickTile(91);  // No such group.
  Machine().OnPickTile(14);  // No such place.
  EXPECT_EQ(board.picks(), 1);
  EXPECT_TRUE(board.IsPicked(11));
  PickToTheEnd();
  const std::vector<int>& revealed = board.revealedTiers();
  EXPECT_EQ(revealed.back(), 2);
  EXPECT_EQ(std::ranges::count(revealed, 2), 3);
  EXPECT_TRUE(board.IsComplete());
  const int picks = board.picks();
  EXPECT_LT(picks, 24);
  Machine().OnPickTile(83);
  EXPECT_EQ(board.picks(), picks);
}

// A tile plays "select" and then its kind's reveal; the three of the kind loop their glow 0.833 s
// after the last tile's reveal has begun, itself 0.667 s after its pick.
TEST_F(Slot35Test, TheTilesRevealTheirKindAndTheThreeGlowAfterTheLastReveal) {
  SpinToBoard("4, 20, 400");
  const Slot35_PickBoard& board = *Machine().pickBoard();
  const auto playing = [](const Ref<Skeleton>& item) {
    const auto current = item->Current();
    return current ? current->Name() : std::string();
  };
  PickToTheEnd();
  const Ref<Skeleton> last = board.revealedItems().back();
  EXPECT_EQ(playing(last), "select");
  RunFor(0.75f);
  EXPECT_EQ(playing(last), "1x2");
  RunFor(0.6f);  // 1.35 s after the pick.
  for (const Ref<Skeleton>& won : board.wonItems()) EXPECT_NE(playing(won), "eff");
  RunFor(0.3f);
  ASSERT_EQ(board.wonItems().size(), 3U);
  for (const Ref<Skeleton>& won : board.wonItems()) EXPECT_EQ(playing(won), "eff");
}

// A stop press picks a tile for the player.
TEST_F(Slot35Test, AStopPressPicksATile) {
  SpinToBoard("4, 20, 400");
  m_machine->StopSpin(true);
  ASSERT_TRUE(RunUntil([&] { return Machine().pickBoard()->picks() == 1; }, 1));
}

// One doubled wheel: the total counts to half of its coins while the stop is counted, and to the
// whole once the wheels are done. The large wheel rests within 8 degrees of the segment's middle.
TEST_F(Slot35Test, ADoubledWheelCountsHalfTheCoinsAndThenTheWhole) {
  SpinToBoard("4, 20, 400");
  PickAndStartTheWheels();
  ASSERT_TRUE(RunUntil([&] { return Total() == 200; }, 30));
  const Ref<Node> small = Part("Front/Wheels/Small0");
  EXPECT_TRUE(small->Find("Multiple")->IsActiveSelf());
  Shot("slot35-one-wheel-doubled");
  ASSERT_TRUE(RunUntil([&] { return Total() == 400; }, 10));
  // Value 20 stands first on segment 13.
  const float rests = std::fmod(Part("Front/Wheels/Large/Wheel")->LocalRotation().z, 360.0f);
  EXPECT_NEAR(rests, 13 * 18, 8.01f);
  RunToState(SlotState::IdleState);
  EXPECT_FALSE(Part("Front/Wheels")->IsActiveSelf());
  EXPECT_FLOAT_EQ(Part("Front/Wheels/Large/Wheel")->LocalRotation().z, 0);
}

// Two wheels stand either side of the middle while they turn, and go back afterwards; the jackpot
// segment shows the wheel's jackpot mark in place of its value.
TEST_F(Slot35Test, TwoWheelsStandSideBySideAndTheJackpotShowsItsMark) {
  SpinToBoard("2, 0, 20000, 30, 300");
  PickAndStartTheWheels();
  const Ref<Node> first = Part("Front/Wheels/Small0");
  const Ref<Node> second = Part("Front/Wheels/Small1");
  ASSERT_TRUE(RunUntil([&] { return first->Find("Jackpot")->IsActiveSelf(); }, 30));
  EXPECT_FALSE(first->Find("Coin")->IsActiveSelf());
  Shot("slot35-two-wheels-jackpot");
  EXPECT_FLOAT_EQ(first->LocalPosition().x, -200);
  EXPECT_FLOAT_EQ(second->LocalPosition().x, 200);
  EXPECT_FALSE(Part("Front/Wheels/Small2")->IsActiveSelf());
  RunToState(SlotState::IdleState);
  EXPECT_FLOAT_EQ(first->LocalPosition().x, 0);
  EXPECT_FLOAT_EQ(second->LocalPosition().x, -300);
}

// Without a jackpot or a big win, the wheels in a run end with the run's total in the box, as its
// other wins do, and not the spin's alone.
TEST_F(Slot35Test, AfterTheWheelsInFreeSpinsTheBoxShowsTheRunsTotal) {
  RunToState(SlotState::IdleState);
  m_model.isFreeSpin.Set(true);
  m_model.freeSpins.Set(8);
  m_model.freeSpinCount.Set(1);
  m_model.totalFreespinWinCoin.Set(300);
  m_handler.Script(R"("syms": [1, 8192, 2, 4, 8, 1, 2, 8192, 4, 8, 1, 2, 4, 8192, 8],
                      "freegame": 1, "freespin": 8, "freeindx": 2,
                      "extras": [4, 20, 100], "pays": [{"line": -1, "pay": 100}])");
  ASSERT_TRUE(RunUntil([this] { return m_machine->GetCurrentState() == SlotState::SpinState; }));
  ASSERT_TRUE(RunUntil([&] { return Machine().pickBoard()->IsMinigameReady(); }, 30));
  m_handler.TakeLog();
  PickAndStartTheWheels();
  ASSERT_TRUE(
      RunUntil([this] { return m_machine->GetCurrentState() == SlotState::EndResultState; }, 150));
  const std::vector<std::string> wins = m_handler.TakeLog({"win"});
  ASSERT_FALSE(wins.empty());
  EXPECT_THAT(wins.back(), testing::StartsWith("win 400"));
  EXPECT_EQ(m_model.totalFreespinWinCoin.Get(), 400);
}

// The intro closes by itself 30 s after it shows.
TEST_F(Slot35Test, TheIntroClosesByItselfAfterThirtySeconds) {
  SpinToBoard("4, 20, 400");
  PickToTheEnd();
  const Ref<Node> intro = Part("Front/Intro");
  ASSERT_TRUE(RunUntil([&] { return intro->IsActiveSelf(); }, 10));
  RunFor(0.5);
  Shot("slot35-intro");
  RunFor(29);
  EXPECT_TRUE(intro->IsActiveSelf());
  RunFor(1);
  EXPECT_FALSE(intro->IsActiveSelf());
}

// The intro's panel shows at once, buttons and all; only the picture of its second part comes up,
// from clear white, over 0.3 s.
TEST_F(Slot35Test, TheIntroShowsAtOnceAndItsSecondPartFadesIn) {
  SpinToBoard("4, 20, 400");
  PickToTheEnd();
  const Ref<Node> intro = Part("Front/Intro");
  ASSERT_TRUE(RunUntil([&] { return intro->IsActiveSelf(); }, 10));
  RunFor(0.1);
  if (const Ref<CanvasGroup> group = intro->Get<CanvasGroup>()) EXPECT_EQ(group->Alpha(), 1);
  ASSERT_GT(intro->ChildCount(), 1);
  const Ref<Image> glow = intro->Child(1).Get<Image>();
  ASSERT_TRUE(glow);
  EXPECT_GT(glow->Alpha(), 0);
  EXPECT_LT(glow->Alpha(), 0.8f);
  EXPECT_EQ(glow->GetColor().WithAlpha(1), kWhite);
  RunFor(0.3);
  EXPECT_FLOAT_EQ(glow->Alpha(), 1);
}

// The jackpot popup that the game keeps ready, though the engine's shows the jackpot: it refuses to
// close until its opening has run 0.333 s, and Space does nothing.
TEST_F(Slot35Test, TheJackpotPopupClosesOnlyOnceItsOpeningHasRun) {
  Ref<Slot35_JackpotPopup> popup;
  const RoutineHandle showing = m_machine->StartRoutine(ShowPopupWith<Slot35_JackpotPopup>(
      Slot35::SLOT_JACKPOT_POPUP_ID, [&popup](Slot35_JackpotPopup& opened) {
        popup = opened;
        opened.Init(5000, 30);
      }));
  ASSERT_TRUE(RunUntil([&popup] { return static_cast<bool>(popup); }));
  popup->Close();
  RunFor(0.1);
  EXPECT_TRUE(showing.IsRunning());
  RunFor(0.3);
  popup->onSpaceInput();
  RunFor(0.1);
  EXPECT_TRUE(showing.IsRunning());
  popup->Close();
  RunFor(0.5);
  EXPECT_FALSE(showing.IsRunning());
}

// The start of free spins: its button comes after its first second, and goes as the close begins,
// before the popup has faded away over 0.2 s.
TEST_F(Slot35Test, TheFreeSpinsStartButtonGoesAsThePopupBeginsToClose) {
  Ref<Slot35_FreespinsPopup> popup;
  const RoutineHandle showing = m_machine->StartRoutine(ShowPopupWith<Slot35_FreespinsPopup>(
      Slot35::SLOT_FREESPINS_POPUP_ID, [&popup](Slot35_FreespinsPopup& opened) {
        popup = opened;
        opened.Init(false, 30);
      }));
  ASSERT_TRUE(RunUntil([&popup] { return static_cast<bool>(popup); }));
  const Ref<Node> button = popup->GetNode().Find("Body/Panel/Start");
  ASSERT_TRUE(button);
  RunFor(0.5);
  EXPECT_FALSE(button->IsActiveInScene());
  RunFor(0.6);
  EXPECT_TRUE(button->IsActiveInScene());
  popup->Close();
  RunFor(0.05);
  EXPECT_TRUE(showing.IsRunning());
  EXPECT_FALSE(button->IsActiveInScene());
  RunFor(0.3);
  EXPECT_FALSE(showing.IsRunning());
}

}  // namespace
}  // namespace lumora
