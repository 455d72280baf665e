/*
 * Checks that the three places of a lucky machine form a ring that can be turned both ways.
 */
#include "features/minigames/lucky_machine/lucky_machine_item.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

using State = LuckyMachineItem::MachinePosState;

TEST(LuckyMachineItemTest, TurnsRoundTheThreePlaces) {
  struct Case {
    State from;
    bool isToLeft;
    State to;
  };
  // All six pairs of place and direction are listed. Each turn to the right undoes one to the
  // left: Center goes left to LeftSide, and LeftSide goes right to Center.
  for (const Case& turn :
       {Case{State::Center, true, State::LeftSide}, Case{State::LeftSide, true, State::RightSide},
        Case{State::RightSide, true, State::Center}, Case{State::LeftSide, false, State::Center},
        Case{State::Center, false, State::RightSide},
        Case{State::RightSide, false, State::LeftSide}}) {
    EXPECT_EQ(LuckyMachineItem::GetNextState(turn.from, turn.isToLeft), turn.to)
        << static_cast<int>(turn.from) << (turn.isToLeft ? " to the left" : " to the right");
  }
}

}  // namespace
}  // namespace lumora
