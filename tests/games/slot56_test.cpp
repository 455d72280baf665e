#include <fmt/format.h>

#include <string>

#include "framework/popups/popup_manager.h"
#include "games/slot56/slot56_popups.h"
#include "platform/ui/text.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAreArray;

class Slot56Test : public GameTest {
 protected:
  static constexpr int P = 4096;  // Potion.
  static constexpr int W = 128;   // Wild.

  Node& Find(const std::string& path) const {
    const Ref<Node> node = m_machine->GetNode().Find(path);
    if (!node) throw Fault("no node " + path);
    return *node;
  }
  bool Shows(const std::string& path) const { return Find(path).IsActiveInScene(); }
  std::string TextAt(const std::string& path) const {
    const Ref<Text> text = Find(path).GetInChildren<Text>();
    return text ? text->GetText() : "";
  }
  template <class T>
  static Ref<T> Popup() {
    return PopupManager::Instance().GetPopup<T>();
  }
  // A board of ordinary symbols that pays nothing on its rows.
  static Cells Plain() { return {1, 2, 4, 8, 16, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2, 8, 16, 1, 2, 4}; }
};

// The cells that `extras` name turn into their symbols, all at once; a cell of 0 keeps its own.
TEST_F(Slot56Test, TheWitchTurnsTheCellsThatTheAnswerNames) {
  Enter(56);
  Cells extras(22, 0);
  extras[2 + 7] = W;
  extras[2 + 19] = 64;
  SpinTo(Plain(), fmt::format(R"("extras": [{}])", fmt::join(extras, ",")));
  ASSERT_TRUE(RunUntil([this] { return Shows("Front/DarkWall"); }, 20));
  EXPECT_EQ(ShownIds(), Plain());
  RunToState(SlotState::IdleState);
  Cells expected = Plain();
  expected[7] = W;
  expected[19] = 64;
  EXPECT_THAT(ShownIds(), ElementsAreArray(expected));
  EXPECT_FALSE(Shows("Front/DarkWall"));

  // Two entries are no spell.
  SpinTo(Plain(), R"("extras": [0, 0])");
  RunFor(1);
  EXPECT_FALSE(Shows("Front/DarkWall"));
  RunToState(SlotState::IdleState);
  EXPECT_EQ(ShownIds(), Plain());
}

// Potions turn the start wheel onto the run's 10 spins, the third segment, and the one facing it;
// the multiplier of the answer then shows, and the count of the spins left.
TEST_F(Slot56Test, TheStartWheelStopsOnTheSegmentOfTheRunsSpins) {
  Enter(56);
  SpinTo({P, 2, P, 8, P, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2, 8, 16, 1, 2, 4},
         R"("freegame": 1, "freespin": 10, "freeindx": 0, "extras": [2, 2])");
  ASSERT_TRUE(RunUntil([this] { return Shows("Front/Wheel/Failed"); }, 60));
  for (int child = 1; child <= 8; ++child) {
    EXPECT_EQ(Shows(fmt::format("Front/Wheel/Failed/{}", child)), child != 3 && child != 7)
        << child;
  }
  // One whole turn and two segments, clockwise.
  const float rotation = Find("Front/Wheel/Needle").LocalRotation().z;
  EXPECT_NEAR(std::fmod(rotation + 3600, 360.0f), 360 - 90, 0.5f);
  ASSERT_TRUE(RunUntil([this] { return !Shows("Front/Wheel/Start"); }, 20));
  EXPECT_TRUE(Shows("Front/FreeMul/2"));
  EXPECT_FALSE(Shows("Front/FreeMul/1"));
  EXPECT_EQ(TextAt("Front/FreeCount/Count"), "9");
  EXPECT_FALSE(Shows("Front/Wheel/Needle"));
  EXPECT_FLOAT_EQ(Find("Front/Wheel/Needle").LocalRotation().z, 0);
}

// Back in a run without a word on its multiplier, the run's is 1. The run goes on at once: of 8
// spins 3 were played and the fourth is under way, which leaves 4.
TEST_F(Slot56Test, ReentryWithoutEnterExtrasShowsTheMultiplierOne) {
  Enter(56, R"("freegame": 1, "freespin": 8, "freeindx": 3)");
  EXPECT_TRUE(Shows("Front/FreeMul/1"));
  EXPECT_FALSE(Shows("Front/FreeMul/2"));
  EXPECT_EQ(TextAt("Front/FreeCount/Count"), "4");
}

// The instant win stays `DURATION` from its latest showing.
TEST_F(Slot56Test, AnotherInstantWinStartsItsTimeAgain) {
  Enter(56);
  const Ref<Slot56_InstantWinCoinHUD> display =
      Find("Front/InstantWin").Get<Slot56_InstantWinCoinHUD>();
  display->ShowInstantWinCoins(500, 0.3f);
  RunFor(1.5);
  display->ShowInstantWinCoins(700, 0.3f);
  RunFor(1.5);
  EXPECT_TRUE(display->m_InstantWinCoinsText->GetNode().IsActiveInScene());
  RunFor(0.7);
  EXPECT_FALSE(display->m_InstantWinCoinsText->GetNode().IsActiveInScene());
}

}  // namespace
}  // namespace lumora
