#include "games/slot39/slot39.h"

#include <optional>
#include <set>

#include "framework/counting/animated_number_count.h"
#include "framework/popups/popup_manager.h"
#include "games/slot39/slot39_popups.h"
#include "games/slot39/slot39_wheel_popup.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "slot/app/screen/slot_ui.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

constexpr int L = 128;  // The lantern.

class Slot39Test : public GameTest {
 protected:
  Slot39Test() { Enter(39); }

  Ref<Node> Part(std::string_view path) const { return m_machine->GetNode().Find(path); }
  Slot39_WheelPopup& Wheel() const { return *Part("Front/Wheel")->Get<Slot39_WheelPopup>(); }
  std::string TextOf(std::string_view path) const { return Part(path)->Get<Text>()->GetText(); }
  // Opens the wheel on these values of `extras`, as the first wheel of a run or a later one.
  bool Open(std::vector<int64_t> extras, int type, int lanterns = 6) {
    SpinResult result;
    result.extras = Extras(extras);
    return Wheel().showWheel(lanterns, type, result, /*totalBet=*/10, {});
  }
  void SpinAndLand() {
    Wheel().spinStart();
    ASSERT_TRUE(RunUntil([&] { return !Wheel().isSpin(); }, 30));
    ASSERT_TRUE(RunUntil([&] { return Wheel().popupType() >= 0; }, 10));
  }
};

// From four lanterns by the second, third or fourth reel, the next reel waits longer under its
// glow; a fourth on the last reel brings none.
TEST_F(Slot39Test, FourLanternsMakeTheNextReelWait) {
  std::vector<std::set<int>> glowing;
  m_machine->reelController()->onSlowdownEnd.Subscribe(this, [&] {
    std::set<int> shown;
    for (int reel = 0; reel < 5; ++reel) {
      if (Part("Front/Anticipation/Reel" + std::to_string(reel))->IsActiveSelf())
        shown.insert(reel);
    }
    glowing.push_back(shown);
  });
  const struct {
    Cells board;
    std::vector<std::set<int>> glowing;
  } cases[] = {
      {{L, L, L, 4, 8, /**/ 1, 2, L, 4, 8, /**/ 1, 2, 4, 8, 16}, {{}, {}, {3}, {4}, {}}},
      {{L, L, 2, L, L, /**/ 1, 2, 4, 4, 8, /**/ 1, 2, 4, 8, 16}, {{}, {}, {}, {}, {}}},
      {{L, 1, 2, 4, 8, /**/ L, L, 4, 4, 8, /**/ L, 2, 4, 8, 16}, {{}, {2}, {3}, {4}, {}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.board));
    glowing.clear();
    SpinTo(c.board);
    RunToState(SlotState::IdleState);
    EXPECT_EQ(glowing, c.glowing);
  }
}

TEST(Slot39WheelTypeTest, PrizesAreGradedByTheirMultiple) {
  const std::pair<int64_t, int> cases[] = {{250, 0}, {999, 0}, {249, 1},
                                           {100, 1}, {99, 2},  {10, 2}};
  for (const auto& [value, type] : cases) EXPECT_EQ(Slot39_WheelPopup::getType(value), type);
}

// The first panel tells how often the wheel turns by the lanterns.
TEST_F(Slot39Test, TheFirstPanelTellsHowOftenByTheLanterns) {
  const std::pair<int, const char*> cases[] = {
      {6, "One time"}, {7, "Two times!"}, {8, "Two times!"}, {9, "Three times!"}};
  for (const auto& [lanterns, text] : cases) {
    ASSERT_TRUE(Open({30, 30}, Slot39_WheelPopup::kIntro, lanterns));
    EXPECT_EQ(TextOf("Front/Wheel/Body/Panel0/Cnt"), std::to_string(lanterns));
    EXPECT_EQ(TextOf("Front/Wheel/Body/Panel0/Time"), text);
    Wheel().ShowPopup(Slot39_WheelPopup::kTotal);
    Wheel().endWheel();
  }
}

// Each spin lands on a segment of its prize that is not won yet, after at least 46 steps; won
// prizes fill the panel's slots from the middle; the last panel counts the run's prize.
TEST_F(Slot39Test, TheLightLandsOnAFreeSegmentOfThePrize) {
  ASSERT_TRUE(Open({300, 30, 250}, Slot39_WheelPopup::kIntro, 7));
  SpinAndLand();
  ASSERT_EQ(Wheel().selectedItems().size(), 1u);
  const int first = Wheel().selectedItems()[0].stopIndex;
  EXPECT_TRUE(first == 2 || first == 8) << first;
  EXPECT_EQ(Wheel().popupType(), Slot39_WheelPopup::kNextSpin);
  EXPECT_TRUE(Part("Front/Wheel/Body/Panel2/Prizes/Slot2")->IsActiveSelf());
  EXPECT_FALSE(Part("Front/Wheel/Body/Panel2/Prizes/Slot1")->IsActiveSelf());
  EXPECT_TRUE(Part("Front/Wheel/Body/Panel2/Prizes/Slot2/type2")->IsActiveSelf());
  SpinAndLand();
  EXPECT_EQ(Wheel().selectedItems()[1].stopIndex, 0);
  EXPECT_EQ(Wheel().popupType(), Slot39_WheelPopup::kTotal);
  ASSERT_TRUE(RunUntil(
      [&] {
        return Part("Front/Wheel/Body/Panel3/Coins")->Get<AnimatedNumberCount>()->GetNumber() ==
               3000;
      },
      1));

  // A later wheel of the run lands on the other 30.
  Wheel().endWheel();
  ASSERT_TRUE(Open({330, 30, 250, 30}, Slot39_WheelPopup::kLaterIntro));
  EXPECT_EQ(TextOf("Front/Wheel/Body/Panel1/Cnt"), "1");
  EXPECT_EQ(TextOf("Front/Wheel/Body/Panel1/FreeSpin"), "FREESPIN");
  SpinAndLand();
  EXPECT_EQ(Wheel().selectedItems()[2].stopIndex, first == 2 ? 8 : 2);
}

// A prize that no free segment holds is passed over rather than sought for ever, and a wheel that
// brings no prize is not shown.
TEST_F(Slot39Test, APrizeWithNoFreeSegmentIsPassedOver) {
  ASSERT_TRUE(Open({250, 250}, Slot39_WheelPopup::kIntro));
  SpinAndLand();
  Wheel().endWheel();
  ASSERT_TRUE(Open({500, 250, 250}, Slot39_WheelPopup::kLaterIntro));
  Wheel().spinStart();
  EXPECT_FALSE(Wheel().isSpin());
  EXPECT_EQ(Wheel().popupType(), Slot39_WheelPopup::kTotal);
  EXPECT_EQ(Wheel().wheelSpinCnt(), 3);
  Wheel().endWheel();
  EXPECT_FALSE(Open({500, 250, 250}, Slot39_WheelPopup::kLaterIntro));
  EXPECT_FALSE(Part("Front/Wheel/Body")->IsActiveSelf());
}

// A new run starts its prizes afresh, also where its first wheel comes after its first spin: it
// plays the run's values from the first, and the segments won in the last run are free again.
TEST_F(Slot39Test, ANewRunStartsItsPrizesAfresh) {
  ASSERT_TRUE(Open({200, 200}, Slot39_WheelPopup::kIntro));
  SpinAndLand();
  Wheel().endWheel();
  Wheel().BeginRun(10);
  ASSERT_TRUE(Open({200, 200}, Slot39_WheelPopup::kLaterIntro));
  SpinAndLand();
  EXPECT_EQ(Wheel().selectedItems().size(), 1u);
  EXPECT_EQ(Wheel().selectedItems()[0].stopIndex, 6);
}

// A run's prize below 0 or above all twelve prizes together is dropped: the last panel counts the
// prizes that the wheel won.
TEST_F(Slot39Test, ARunsPrizeOutOfRangeIsDropped) {
  for (const int64_t prize : {int64_t{-5}, int64_t{761}, int64_t{1} << 53}) {
    SCOPED_TRACE(prize);
    ASSERT_TRUE(Open({prize, 30}, Slot39_WheelPopup::kIntro));
    SpinAndLand();
    ASSERT_EQ(Wheel().popupType(), Slot39_WheelPopup::kTotal);
    ASSERT_TRUE(RunUntil(
        [&] {
          return Part("Front/Wheel/Body/Panel3/Coins")->Get<AnimatedNumberCount>()->GetNumber() ==
                 300;
        },
        1));
    Wheel().endWheel();
  }
  EXPECT_EQ(Slot39_WheelPopup::PrizeMultiplier(760), 760);
  EXPECT_EQ(Slot39_WheelPopup::PrizeMultiplier(0), 0);
}

// A panel left alone acts by itself after 30 s.
TEST_F(Slot39Test, APanelLeftAloneActsAfterThirtySeconds) {
  ASSERT_TRUE(Open({30, 30}, Slot39_WheelPopup::kIntro));
  RunFor(29.5);
  EXPECT_FALSE(Wheel().isSpin());
  RunFor(1);
  EXPECT_TRUE(Wheel().isSpin());
}

// The jackpot's type is a point smaller from 100,000,000,000 and four from 1,000,000,000,000.
TEST_F(Slot39Test, TheJackpotShrinksItsTypeForLongAmounts) {
  const Ref<Node> display = Part("Front/Jackpot");
  const Ref<AnimatedNumberCount> amount = display->GetInChildren<AnimatedNumberCount>();
  const float size = amount->text()->FontSize();
  Node& screen = Node::Create("UI");
  Node::Create("Canvas", screen).Add<Canvas>();
  const Ref<SlotUI> ui = screen.Add<SlotUI>();
  ui->slot = m_machine;
  display->Get<Slot39_JackpotHud>()->OnInitSlotUI(*ui);
  const std::pair<Coins, float> cases[] = {
      {99'999'999'999, 0}, {100'000'000'000, 1}, {999'999'999'999, 1}, {1'000'000'000'000, 4}};
  for (const auto& [jackpot, smaller] : cases) {
    m_model.progs.Set(Progs{jackpot});
    EXPECT_FLOAT_EQ(amount->text()->FontSize(), size - smaller) << jackpot;
  }
}

// Against a bet of 100: "$" and the digits, "$" alone for a run that won nothing, with OK alone;
// collect for any win. The test player is a guest, who is offered no share, and whose Space closes.
TEST_F(Slot39Test, TheResultPopupWritesDollarsAndOffersItsButtonsByTheWin) {
  const struct {
    Coins coins;
    const char* text;
    bool collect;
  } cases[] = {{1234, "$1,234", true}, {99, "$99", true}, {0, "$", false}};
  for (const auto& c : cases) {
    Ref<Slot39_FreeSpinResultPopup> popup;
    const RoutineHandle showing =
        m_machine->StartRoutine(ShowNewPopupWith<Slot39_FreeSpinResultPopup>(
            *m_machine, "FreeSpinResultPopup",
            [&popup, coins = c.coins](Slot39_FreeSpinResultPopup& opened) {
              popup = opened;
              opened.Init(coins, 100, 30);
            }));
    ASSERT_TRUE(RunUntil([&popup] { return static_cast<bool>(popup); }));
    RunFor(0.5);
    const auto shown = [&popup](std::string_view path) {
      return popup->GetNode().Find(path)->IsActiveSelf();
    };
    EXPECT_EQ(popup->GetNode().Find("Body/Panel/Win/Coin")->Get<Text>()->GetText(), c.text);
    EXPECT_EQ(shown("Body/Panel/Buttons/Collect"), c.collect) << c.coins;
    EXPECT_EQ(shown("Body/Panel/Buttons/OK"), !c.collect) << c.coins;
    EXPECT_FALSE(shown("Body/Panel/Buttons/Share")) << c.coins;
    RunFor(0.6);
    popup->onSpaceInput();
    RunFor(0.5);
    EXPECT_FALSE(showing.IsRunning()) << c.coins;
  }
}

// The jackpot popup writes its amount the same way: "$" and the digits, "$" alone for nothing.
TEST_F(Slot39Test, TheJackpotPopupWritesDollars) {
  const struct {
    Coins coins;
    const char* text;
  } cases[] = {{50'000'000, "$50,000,000"}, {0, "$"}};
  for (const auto& c : cases) {
    Ref<Slot39_JackpotPopup> popup;
    m_machine->StartRoutine(ShowNewPopupWith<Slot39_JackpotPopup>(
        *m_machine, "Slot39_JackpotPopup", [&popup, coins = c.coins](Slot39_JackpotPopup& opened) {
          popup = opened;
          opened.Init(coins, 30);
        }));
    ASSERT_TRUE(RunUntil([&popup] { return static_cast<bool>(popup); }));
    RunFor(0.5);
    EXPECT_EQ(popup->GetNode().Find("Body/Panel/Win/Coin")->Get<Text>()->GetText(), c.text);
    popup->Close();
    RunFor(0.5);
  }
}

// Entered again in a run that goes on, the panel tells the spin under way and the prizes so far.
class Slot39EntryTest : public GameTest {};

TEST_F(Slot39EntryTest, TheFreeSpinPanelTellsTheSpinAndThePrizesSoFar) {
  Enter(39, R"("freegame": 1, "freespin": 8, "freeindx": 3, "extras": [30])");
  const Node& machine = m_machine->GetNode();
  EXPECT_TRUE(machine.Find("Front/FreePanel")->IsActiveSelf());
  EXPECT_FALSE(machine.Find("Front/Lanterns")->IsActiveSelf());
  EXPECT_FALSE(machine.Find("Front/Jackpot")->IsActiveSelf());
  EXPECT_EQ(machine.Find("Front/FreePanel/Scatter")->Get<Text>()->GetText(), "300");
  EXPECT_EQ(machine.Find("Front/FreePanel/Spin")->Get<Text>()->GetText(), "4/8");
}

// Entered again in a run whose wheels have won 30 line bets, the next wheel takes the values that
// make them as played and won, and turns for its own alone; where none add up to it, for all.
TEST_F(Slot39EntryTest, AResumedRunsNextWheelPlaysOnlyItsOwnValues) {
  Enter(39, R"("freegame": 1, "freespin": 8, "freeindx": 3, "extras": [30])");
  Slot39_WheelPopup& wheel = *m_machine->GetNode().Find("Front/Wheel")->Get<Slot39_WheelPopup>();
  const struct {
    std::optional<int64_t> resumedAt;  // None: as the game was entered.
    std::vector<int64_t> extras;
    const char* spins;
    size_t won;
  } cases[] = {
      {std::nullopt, {50, 10, 20, 20}, "1", 2},
      {0, {20, 20}, "1", 0},
      {25, {50, 10, 20, 20}, "3", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.extras.size());
    if (c.resumedAt) wheel.ResumeRun(10, *c.resumedAt);
    SpinResult result;
    result.extras = Extras(c.extras);
    ASSERT_TRUE(wheel.showWheel(6, Slot39_WheelPopup::kLaterIntro, result, 10, {}));
    EXPECT_EQ(m_machine->GetNode().Find("Front/Wheel/Body/Panel1/Cnt")->Get<Text>()->GetText(),
              c.spins);
    EXPECT_EQ(wheel.selectedItems().size(), c.won);
    wheel.endWheel();
  }
}

// A prize out of range on re-entry leaves the panel as it was.
TEST_F(Slot39EntryTest, APrizeOutOfRangeOnEntryIsNotWritten) {
  Enter(39, R"("freegame": 1, "freespin": 8, "freeindx": 3, "extras": [-30])");
  EXPECT_EQ(m_machine->GetNode().Find("Front/FreePanel/Scatter")->Get<Text>()->GetText(), "0");
}

// A wheel lit on the run's last spin turns after the run's result, and then the base game's
// panels come back.
TEST_F(Slot39EntryTest, AWheelOnTheLastSpinGivesTheBaseGameItsPanelsBack) {
  Enter(39, R"("freegame": 1, "freespin": 1, "freeindx": 0, "extras": [0])");
  ASSERT_TRUE(RunUntil([&] { return m_machine->GetCurrentState() == SlotState::SpinState; }, 5));
  m_handler.AnswerWaiting(
      R"("syms": [128, 1, 128, 2, 128, 4, 128, 8, 128, 16, 1, 2, 4, 8, 128], "freegame": 1,
         "freespin": 1, "freeindx": 1, "totwin": 200, "extras": [20, 20],
         "pays": [{"line": -3, "pay": 200, "pos": 0}])");
  ASSERT_TRUE(RunUntil(
      [] { return bool(PopupManager::Instance().GetPopup<Slot39_FreeSpinResultPopup>()); }, 20));
  RunFor(2);
  PopupManager::Instance().GetPopup<Slot39_FreeSpinResultPopup>()->Close();
  const Node& machine = m_machine->GetNode();
  Slot39_WheelPopup& wheel = *machine.Find("Front/Wheel")->Get<Slot39_WheelPopup>();
  ASSERT_TRUE(RunUntil([&] { return wheel.popupType() == Slot39_WheelPopup::kLaterIntro; }, 10));
  EXPECT_TRUE(machine.Find("Front/FreePanel")->IsActiveSelf());
  wheel.spinStart();
  ASSERT_TRUE(RunUntil([&] { return wheel.popupType() == Slot39_WheelPopup::kTotal; }, 40));
  wheel.endWheel();
  RunToState(SlotState::IdleState);
  EXPECT_FALSE(machine.Find("Front/FreePanel")->IsActiveSelf());
  EXPECT_TRUE(machine.Find("Front/Lanterns")->IsActiveSelf());
  EXPECT_TRUE(machine.Find("Front/Jackpot")->IsActiveSelf());
}

}  // namespace
}  // namespace lumora
