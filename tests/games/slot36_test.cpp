#include "games/slot36/slot36.h"

#include <fmt/format.h>

#include <cmath>
#include <functional>
#include <set>

#include "framework/popups/popup_manager.h"
#include "framework/sound/sound_manager.h"
#include "games/slot36/slot36_popups.h"
#include "games/slot36/slot36_wheel.h"
#include "platform/physics/body.h"
#include "platform/tweens/tween.h"
#include "platform/ui/text.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

constexpr int B = Slot36::kBonusSymbol;
constexpr int F = Slot36::kFreeSymbol;

std::string BonusPay(int bucks, int multiply = 80) {
  return fmt::format(R"("pays": [{{"line": -3, "pos": 0, "pay": {}, "bucks": {}, "mul": {}}}])",
                     multiply * 10, bucks, multiply);
}

// A stack of big wheels on each of the reels.
std::vector<int> StacksOn(std::initializer_list<int> reels) {
  std::vector<int> board = {1, 2, 4, 8, 16, /**/ 2, 4, 8, 16, 1, /**/ 4, 8, 16, 1, 2};
  for (const int reel : reels) {
    for (int row = 0; row < 3; ++row) board[row * 5 + reel] = B;
  }
  return board;
}

class Slot36Test : public GameTest {
 protected:
  Slot36Test() { Enter(36); }

  Slot36& Machine() const { return static_cast<Slot36&>(*m_machine); }
  std::vector<int> NudgingReels() const {
    std::vector<int> reels;
    const std::vector<int>& nudges = Machine().NudgeCounts();
    for (int i = 0; i < std::ssize(nudges); ++i) {
      if (nudges[i] != 0) reels.push_back(i);
    }
    return reels;
  }
  std::vector<int> LitFrames() const {
    std::vector<int> lit;
    for (int i = 0; i < 5; ++i) {
      if (Machine().IsFreeReelBGActive(i)) lit.push_back(i);
    }
    return lit;
  }
};

// A board that names a symbol the game lacks fails as an answer, and nothing of it is staged.
TEST_F(Slot36Test, ABoardWithASymbolTheGameLacksFailsTheAnswer) {
  std::vector<int> board(15, 1);
  board[14] = 4098;
  SpinTo(board);
  RunFor(3);
  EXPECT_THAT(m_handler.TakeLog({"failure"}),
              testing::ElementsAre(testing::StartsWith("failure ")));
  EXPECT_FALSE(m_model.spinResult);
}

// The reels that `bucks` marks nudge by three, up or down, reel 3 only where it alone is marked;
// each lands with its stack in view.
TEST_F(Slot36Test, TheMarkedReelsNudgeTheirStacksIn) {
  const struct {
    int bucks;
    std::initializer_list<int> stacks;
    std::vector<int> nudging;
  } cases[] = {
      {4, {2}, {2}},
      {6, {1, 2}, {1}},
      {14, {1, 2, 3}, {1, 3}},
      {17, {0, 4}, {0, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bucks);
    const Cells board = StacksOn(c.stacks);
    SpinTo(board, BonusPay(c.bucks));
    RunToState(SlotState::EndSpinState);
    EXPECT_EQ(NudgingReels(), c.nudging);
    for (const int steps : Machine().NudgeCounts()) EXPECT_EQ(std::abs(steps) % 3, 0);
    EXPECT_EQ(ShownIds(), board);
    ASSERT_TRUE(RunUntil([&] { return m_machine->GetCurrentState() == SlotState::IdleState; },
                         /*limit=*/120));
  }
}

// A stop that the player forces after the reels were told where to stop keeps the directions that
// were drawn: the reels that had them already carry their stacks where those put them.
TEST_F(Slot36Test, AForcedStopKeepsTheNudgesDrawn) {
  for (int spin = 0; spin < 8; ++spin) {
    SCOPED_TRACE(spin);
    const Cells board = StacksOn({0, 4});
    SpinTo(board, BonusPay(17));
    ASSERT_TRUE(RunUntil([&] { return Machine().NudgesDrawn(); }));
    const std::vector<int> drawn = Machine().NudgeCounts();
    m_machine->StopSpin(true);
    EXPECT_EQ(Machine().NudgeCounts(), drawn);
    // Reel 3 carries no stack here, yet a forced stop of a bonus lights its frame at once.
    EXPECT_TRUE(Machine().IsFreeReelBGActive(2));
    RunToState(SlotState::EndSpinState);
    EXPECT_EQ(ShownIds(), board);
    RunToState(SlotState::IdleState);
  }
}

// With a ticket on reel 1, two light on reels 1 and 3, and reel 5 lights only with a third;
// without one on reel 1 none lights. Each lights its reel's frame as that reel ends.
TEST_F(Slot36Test, TicketsLightTheirReelsWhileFreeSpinsCanStart) {
  std::set<int> shining;
  std::set<int> frames;
  m_machine->reelController()->onSlowdownEnd.Subscribe(this, [&] {
    for (const int cell : CellsIn(SymbolState::ETC_2)) shining.insert(cell);
  });
  m_machine->reelController()->onEnd.Subscribe(this, [&] {
    for (const int reel : LitFrames()) frames.insert(reel);
  });
  const struct {
    Cells board;
    std::set<int> shining;
    std::set<int> frames;
  } cases[] = {
      {{F, 1, 2, 4, 8, /**/ 1, 2, F, 4, 8, /**/ 1, 2, 4, 8, 16}, {0, 7}, {0, 2}},
      {{1, 1, F, 4, 8, /**/ 1, 2, 4, 4, F, /**/ 1, 2, 4, 8, 16}, {}, {}},
      {{F, 1, 2, 4, 8, /**/ 1, 2, 4, 4, F, /**/ 1, 2, 4, 8, 16}, {0}, {0}},
      {{F, 1, 2, 4, 8, /**/ 1, 2, F, 4, 8, /**/ 1, 2, 4, 8, F}, {0, 7, 14}, {0, 2, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.board));
    shining.clear();
    frames.clear();
    SpinTo(c.board);
    RunToState(SlotState::EndSpinState);
    EXPECT_EQ(shining, c.shining);
    EXPECT_EQ(frames, c.frames);
    RunToState(SlotState::IdleState);
    EXPECT_EQ(LitFrames(), std::vector<int>{});
  }
}

// The stacks on reels 2 to 4 choose the wheel, which stops 13 degrees a segment on the first
// segment of the value; the jackpot is the third wheel's segment 10. A value that the wheel lacks
// stops it a degree short of segment 0.
TEST_F(Slot36Test, TheWheelStopsOnTheFirstSegmentOfItsValue) {
  const Slot36_WheelBonusHUD& wheel = *m_machine->GetNode().GetInChildren<Slot36_WheelBonusHUD>();
  const struct {
    int bucks;
    std::initializer_list<int> stacks;
    int multiply;
    bool jackpot;
    int wheelIndex;
    float degrees;
  } cases[] = {
      {4, {2}, 2000, false, 1, 130},
      {6, {1, 2}, 2000, false, 2, 39},
      {14, {1, 2, 3}, 0, true, 3, 130},
      {4, {2}, 90, false, 1, 359},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.multiply);
    SpinTo(StacksOn(c.stacks),
           BonusPay(c.bucks, c.multiply) + (c.jackpot ? R"(, "jackpot": 1)" : ""));
    ASSERT_TRUE(RunUntil([&] { return wheel.isSpinNow(); }, /*limit=*/30));
    ASSERT_TRUE(RunUntil([&] { return !wheel.isSpinNow(); }, /*limit=*/30));
    EXPECT_EQ(wheel.wheelIndex(), c.wheelIndex);
    const float z = std::fmod(wheel.currentWheel()->LocalRotation().z + 3600, 360.0f);
    EXPECT_NEAR(z, c.degrees, 0.01);
    ASSERT_TRUE(RunUntil([&] { return m_machine->GetCurrentState() == SlotState::IdleState; },
                         /*limit=*/60));
    EXPECT_TRUE(IsTweening(wheel.currentWheel()));  // Idling again.
  }
}

// The pins strike the pointer while the wheel turns, and are out of the world while it idles.
TEST_F(Slot36Test, ThePinsStrikeThePointerOnlyWhileTheWheelTurns) {
  const Slot36_WheelBonusHUD& wheel = *m_machine->GetNode().GetInChildren<Slot36_WheelBonusHUD>();
  const auto pinsInTheWorld = [&] {
    int live = 0;
    for (const Ref<Body>& pin : wheel.currentWheel()->GetAllInChildren<Body>(Inactive::Include))
      live += pin->IsEnabled() ? 1 : 0;
    return live;
  };
  EXPECT_EQ(pinsInTheWorld(), 0);
  SpinTo(StacksOn({2}), BonusPay(4, 2000));
  ASSERT_TRUE(RunUntil([&] { return wheel.isSpinNow(); }, /*limit=*/30));
  EXPECT_EQ(pinsInTheWorld(), 28);
  ASSERT_TRUE(RunUntil([&] { return !wheel.isSpinNow(); }, /*limit=*/30));
  EXPECT_TRUE(wheel.isStruckByPin());
  EXPECT_EQ(pinsInTheWorld(), 0);
}

// Stacks on reels 1 and 5 alone name no wheel: none turns, and the pay is credited.
TEST_F(Slot36Test, StacksThatNameNoWheelAreStillPaid) {
  const Slot36_WheelBonusHUD& wheel = *m_machine->GetNode().GetInChildren<Slot36_WheelBonusHUD>();
  SpinTo(StacksOn({0, 4}), BonusPay(17, 100));
  ASSERT_TRUE(RunUntil([&] { return m_machine->GetCurrentState() == SlotState::IdleState; },
                       /*limit=*/60));
  EXPECT_EQ(wheel.wheelIndex(), 0);
  EXPECT_THAT(m_handler.TakeLog(), testing::Contains("earn 1000"));
}

// What the game's popups write, and the buttons they offer a guest: the amounts as "$1,234", with
// "$" alone for nothing, and the wheel's value beside the line bet it multiplies.
TEST_F(Slot36Test, ThePopupsWriteTheirAmounts) {
  struct Shown {
    std::vector<std::string> texts;
    std::vector<std::string> buttons;
  };
  const auto show = [this]<class T>(std::string name, std::vector<std::string> texts,
                                    std::function<void(T&)> init) {
    const RoutineHandle showing = m_machine->StartRoutine(
        ShowNewPopupWith<T>(*m_machine, std::move(name), [init](T& popup) { init(popup); }));
    RunFor(2.5);  // Its fade and its count.
    Shown shown;
    const Ref<Node> popup = PopupManager::Instance().GetPopup<T>()->GetNode();
    for (const std::string& path : texts) {
      const Ref<Node> node = popup->Find(path);
      shown.texts.push_back(node->IsActiveInScene() ? node->Get<Text>()->GetText() : "hidden");
    }
    if (const Ref<Node> buttons = popup->Find("Body/Panel/Buttons")) {
      for (const Ref<Node>& button : buttons->Children()) {
        if (button->IsActiveSelf()) shown.buttons.push_back(button->Name());
      }
    }
    EXPECT_TRUE(RunUntil([&] { return !showing.IsRunning(); }, /*limit=*/40));
    return shown;
  };
  const std::vector<std::string> coins = {"Body/Panel/Win/Coins"};
  const auto result = [&](Coins win) {
    return show.operator()<Slot36_FreespinResultPopup>(
        "FreespinResultPopup", coins,
        [win](Slot36_FreespinResultPopup& popup) { popup.Init(win, Coins{250}, 30.0f); });
  };
  EXPECT_THAT(result(1234).texts, testing::ElementsAre("$1,234"));
  EXPECT_THAT(result(1234).buttons, testing::ElementsAre("Collect"));
  EXPECT_THAT(result(0).texts, testing::ElementsAre("$"));
  EXPECT_THAT(result(0).buttons, testing::ElementsAre("OK"));

  const Shown jackpot = show.operator()<Slot36_JackpotPopup>(
      "Slot36_JackpotPopup", coins,
      [](Slot36_JackpotPopup& popup) { popup.Init(Coins{8000}, 30.0f); });
  EXPECT_THAT(jackpot.texts, testing::ElementsAre("$8,000"));
  EXPECT_THAT(jackpot.buttons, testing::ElementsAre("Collect"));

  const std::vector<std::string> wheel = {"Body/Panel/Multiply", "Body/Panel/LineBet",
                                          "Body/Panel/Jackpot"};
  const auto prize = [&](int multiply, Coins lineBet, Coins pay) {
    return show.operator()<Slot36_WheelWinPopup>(
        "WheelWinPopup", wheel,
        [=](Slot36_WheelWinPopup& popup) { popup.Init(multiply, lineBet, pay, 4.0f); });
  };
  EXPECT_THAT(prize(250, 1000, 250000).texts, testing::ElementsAre("250", "X 1,000", "hidden"));
  EXPECT_THAT(prize(-1, 1000, 1234).texts, testing::ElementsAre("hidden", "hidden", "$1,234"));
}

class Slot36ReentryTest : public GameTest {};

// Entered again three spins into a run of eight, the frames, the panel of the spins left and the
// run's music are back at once, and the banner is gone.
TEST_F(Slot36ReentryTest, ARunEnteredAgainLooksLikeOne) {
  Enter(36, R"("freegame": 1, "freespin": 8, "freeindx": 3, "totwin": 250)");
  ASSERT_EQ(m_machine->GetCurrentState(), SlotState::SpinState);
  const Slot36& machine = static_cast<Slot36&>(*m_machine);
  for (int reel = 0; reel < 5; ++reel) EXPECT_TRUE(machine.IsFreeReelBGActive(reel)) << reel;
  const Node& node = m_machine->GetNode();
  EXPECT_FALSE(node.Find("Front/Banner")->IsActiveInScene());
  EXPECT_TRUE(node.Find("Front/FreeSpins")->IsActiveInScene());
  EXPECT_TRUE(SoundManager::Instance().HasBGM());
}

// A run resumed before its first board was saved ends on the tickets of its last spin, lit with
// their sound, and every other symbol dimmed.
TEST_F(Slot36ReentryTest, AResumedRunWithoutASavedBoardEndsOnItsTickets) {
  ASSERT_NO_FATAL_FAILURE(EndAResumedRunWithoutASavedBoard<Slot36_FreespinResultPopup>(
      36, 8, {F, 1, 2, 4, 8, /**/ 1, 2, F, 4, 8, /**/ 1, 2, 4, 8, 16}));
  EXPECT_EQ(CellsIn(SymbolState::HIT), (Cells{0, 7}));
  EXPECT_EQ(CellsIn(SymbolState::NO_HIT).size(), 13u);
  EXPECT_TRUE(IsPlaying("scatterHitSFX")) << "the tickets' sound";
}

}  // namespace
}  // namespace lumora
