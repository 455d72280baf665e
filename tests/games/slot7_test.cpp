/*
 * Checks the wheel's value-to-segment lookup on its own, then drives an entered machine through
 * bonus picks, a big win and popups. The spin tests hand SpinTo a board and its pays, advance the
 * game by time or to a state, and read back cell states or the handler's log. A board lists its 15
 * cells row by row, three to a row. The popup tests start a popup as a routine on the machine and
 * inspect its nodes while it runs.
 */
#include "games/slot07/slot7.h"

#include <string>
#include <utility>
#include <vector>

#include "framework/popups/popup_manager.h"
#include "games/slot07/slot7_popups.h"
#include "games/slot07/wheel_table.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;

TEST(Slot7Wheel, StopsOnTheFirstSegmentOfAValueOrOnTheNearestCoins) {
  // 0 shares segment 8 with -1, while 1 already goes to a coin segment, 3.
  const std::pair<int64_t, int> cases[] = {{-9, 0},   {-7, 4}, {-8, 12},   {-1, 8},    {900, 1},
                                           {600, 19}, {1, 3},  {1790, 18}, {99999, 6}, {0, 8}};
  for (const auto& [value, segment] : cases) {
    EXPECT_EQ(slot7_wheel::SegmentOf(value), segment) << value;
  }
}

class Slot7Test : public GameTest {
 protected:
  // Shared by both pick tests, so that the board alone decides whether a pick starts.
  static constexpr char kPickPrize[] = R"("extras": [5, 7, 9], "pays": [{"line": -2, "pay": 50}])";

  Slot7Test() { Enter(7); }
};

TEST_F(Slot7Test, ABonusSymbolInAnOuterRowStartsNoPick) {
  // Cell 0 lies in the top row, cells 4 and 5 in the second. The spin must reach idle without a
  // stop and still earn the 50.
  SpinTo({128, 1, 2, 4, 128, 128, 1, 2, 4, 8, 16, 32, 1, 2, 4}, kPickPrize);
  RunToState(SlotState::IdleState);
  EXPECT_THAT(m_handler.TakeLog({"earn"}), ElementsAre("earn 50"));
}

TEST_F(Slot7Test, ThePickWaitsUntilTheStopButtonPicks) {
  SpinTo({1, 2, 4, 128, 128, 128, 1, 2, 4, 8, 16, 32, 1, 2, 4}, kPickPrize);
  // Two minutes without input must not end the pick.
  RunFor(120);
  ASSERT_EQ(m_machine->GetCurrentState(), SlotState::ResultState);
  EXPECT_THAT(CellsIn(SymbolState::ETC_3), ElementsAre(3, 4, 5));

  m_machine->StopSpin(true);
  RunFor(1);
  const Cells picked = CellsIn(SymbolState::ETC_2);
  ASSERT_EQ(picked.size(), 1u);
  // Cells 3, 4 and 5 give 1, 2 and 0, the column after the picked one, so this second choice
  // always names another symbol and must change nothing.
  m_machine.As<Slot7>()->onChooseBonus((picked[0] + 1) % 3);
  RunFor(1);
  EXPECT_EQ(CellsIn(SymbolState::ETC_2), picked);
  RunToState(SlotState::IdleState);
  EXPECT_THAT(m_handler.TakeLog({"earn"}), ElementsAre("earn 50"));
}

TEST_F(Slot7Test, TheWinBoxKeepsABigWin) {
  // The pos 448 is 64 + 128 + 256: bits 6, 7 and 8, the three 1s of the middle row.
  SpinTo({1, 2, 4, 8, 16, 32, 1, 1, 1, 8, 16, 32, 1, 2, 4},
         R"("pays": [{"line": 2, "pay": 900, "pos": 448}])");
  RunToState(SlotState::IdleState);
  EXPECT_THAT(m_handler.TakeLog({"win"}).back(), testing::StartsWith("win 900"));
}

TEST_F(Slot7Test, TheWheelPopupTurnsToItsValueAndCloses) {
  Ref<Slot7_WheelBonusPopup> popup;
  const RoutineHandle showing = m_machine->StartRoutine(ShowNewPopupWith<Slot7_WheelBonusPopup>(
      *m_machine, "WheelBonusPopup", [&popup](Slot7_WheelBonusPopup& opened) {
        // Keeps the popup reachable after the callback; the reference is empty until the routine
        // has opened it.
        popup = opened;
        opened.Init(200, 30);
      }));
  RunFor(2);
  popup->onSpaceInput();
  RunFor(9);
  const float degrees = popup->GetNode().Find("Wheel/Body/Panel")->LocalRotation().z;
  // Whole turns are dropped. Segment 3 at 18 degrees each, less one, leaves 53.
  EXPECT_NEAR(std::fmod(degrees, 360), 3 * 18 - 1, 0.01);
  RunFor(3);
  EXPECT_FALSE(showing.IsRunning());
}

// No popup of the game plays an animation on its frame: the start, the result and the jackpot
// while they are shown, and the spins added and the pick's notice until they close by themselves.
TEST_F(Slot7Test, ThePopupsStandStill) {
  EXPECT_THAT(
      BodyClipsWhileShowing(ShowPopup<Slot7_FreespinsPopup>("FreespinsPopupFix", false, 30.0f)),
      testing::Each(""));
  EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot7_FreespinsResultPopup>(
                  "FreespinsResultPopup", Coins{500}, Coins{100}, 30.0f)),
              testing::Each(""));
  EXPECT_THAT(
      BodyClipsWhileShowing(ShowPopup<Slot7_JackpotPopup>("JackpotPopup", Coins{5000}, 0, 30.0f)),
      testing::Each(""));

  const auto briefClips = [this](Routine showing, double closesAfter) {
    const RoutineHandle shown = m_machine->StartRoutine(std::move(showing));
    std::vector<std::string> seen;
    // The second look falls 0.1 s before closesAfter: at 3.0 s for 3.1. The popup must still be
    // open then, and gone within a second after.
    for (const double step : {0.2, closesAfter - 0.3}) {
      RunFor(step);
      const auto played =
          PopupManager::Instance().GetPopup(0)->GetNode().Find("Body")->Get<Skeleton>()->Current();
      seen.push_back(played ? std::string(played->Name()) : std::string());
    }
    EXPECT_TRUE(RunUntil([&] { return !shown.IsRunning(); }, 1));
    return seen;
  };
  EXPECT_THAT(
      briefClips(ShowPopup<Slot7_FreespinsRetriggerPopup>("FreespinsRetriggerPopup", 30.0f), 3.1),
      testing::Each(""));
  EXPECT_THAT(briefClips(ShowPopup<Slot7_BonusPickPopup>("BonusPickPopup", 30.0f), 1.1),
              testing::Each(""));
}

}  // namespace
}  // namespace lumora
