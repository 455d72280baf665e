#include "games/slot53/slot53.h"

#include "framework/popups/popup_manager.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

// A scatter lights while it can still complete a trigger: in the base game on reels 0 to 2, on
// reel 3 from the second and on reel 4 from the third; in a run on reels 0 to 3, and on reel 4
// from the second.
TEST(Slot53ScatterTest, AScatterLightsWhileItCanStillCompleteATrigger) {
  struct Case {
    int reel, count;
    bool inRun, lights;
  };
  const Case cases[] = {
      {0, 1, false, true}, {2, 1, false, true},  {3, 1, false, false},
      {3, 2, false, true}, {4, 2, false, false}, {4, 3, false, true},
      {3, 1, true, true},  {4, 1, true, false},  {4, 2, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Slot53::LightsScatter(c.reel, c.count, c.inRun), c.lights)
        << c.reel << " " << c.count << " " << c.inRun;
  }
}

TEST(Slot53PopupTest, OnlyTheLabelledCountsShowALabel) {
  EXPECT_EQ(LabelOf(8, Slot53_FreespinsPopup::kLabelled), 0);
  EXPECT_EQ(LabelOf(20, Slot53_FreespinsPopup::kLabelled), 2);
  EXPECT_EQ(LabelOf(10, Slot53_FreespinsPopup::kLabelled), -1);
  EXPECT_EQ(LabelOf(5, Slot53_FreespinsRetriggerPopup::kLabelled), 0);
  EXPECT_EQ(LabelOf(5, Slot53_FreespinsPopup::kLabelled), -1);
}

class Slot53Test : public GameTest {
 protected:
  Slot53& Machine() const { return *m_machine.As<Slot53>(); }
};

// Ids above 8091 are wilds; 1024 only in free spins.
TEST_F(Slot53Test, TheShootingStarIsNoWildOutsideFreeSpins) {
  Enter(53);
  EXPECT_TRUE(Machine().IsWild(8192));
  EXPECT_TRUE(Machine().IsWild(8092));
  EXPECT_FALSE(Machine().IsWild(8091));
  EXPECT_FALSE(Machine().IsWild(1024));
}

// A comet on the middle reel: its three rows run the chain, and the win waits for it.
TEST_F(Slot53Test, AWildReelLightsItsRowsAndTheWinWaits) {
  Enter(53);
  SpinTo({1, 2, 8192, 4, 8, 2, 4, 8, 16, 32, 4, 8, 16, 32, 64});
  RunToState(SlotState::ResultState);
  EXPECT_TRUE(Machine().wildOnReels());
  EXPECT_FALSE(Machine().scatterExists());
  EXPECT_EQ(CellsIn(SymbolState::ETC_1).size() + CellsIn(SymbolState::ETC_2).size(), 3u);
  RunFor(2.2f);
  EXPECT_EQ(CellsIn(SymbolState::ETC_3).size(), 3u);
  RunToState(SlotState::IdleState);
  EXPECT_FALSE(Machine().wildOnReels());
}

// The three popups are kept ready while the game is on show, and none stays once it is left.
TEST_F(Slot53Test, LeavingTheGameDropsAllThreePopups) {
  Enter(53);
  constexpr std::string_view kPopups[] = {"FreespinsPopup", "FreespinsRetriggerPopup",
                                          "FreespinsResultPopup"};
  PopupManager& popups = PopupManager::Instance();
  for (const std::string_view id : kPopups) EXPECT_TRUE(popups.HasCachedPopup(std::string(id)));
  m_machine->Exit(/*forceExit=*/true);
  RunFor(1);
  for (const std::string_view id : kPopups) EXPECT_FALSE(popups.HasCachedPopup(std::string(id)));
}

}  // namespace
}  // namespace lumora
