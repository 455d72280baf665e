#include "games/slot28/slot28.h"

#include <set>

#include "app/framework/scenes/vesk_scene.h"
#include "app/net/user/user.h"
#include "framework/popups/popup_manager.h"
#include "framework/sound/sound_manager.h"
#include "games/slot28/slot28_displays.h"
#include "games/slot28/slot28_popups.h"
#include "platform/services/facebook.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

constexpr int S = 2048;
constexpr int U = 256;   // Counts 1.
constexpr int C = 1024;  // Counts 2.

class Slot28Test : public GameTest {
 protected:
  Slot28Test() {
    Enter(28);
    // The treasures look for the display in the running scene.
    m_machine->GetNode().SetParent(&Node::Create("Scene").Add<VeskScene>().GetNode());
  }

  Slot28_JackpotHUD& Hud() const {
    return *m_machine->GetNode().GetInChildren<Slot28_JackpotHUD>();
  }
  // The counters whose amount shows, and the marks that show.
  std::pair<std::vector<int>, std::vector<int>> Shown() const {
    std::pair<std::vector<int>, std::vector<int>> shown;
    for (int tier = 0; tier < 3; ++tier) {
      const Ref<Node> tierNode = Hud().GetNode().Find("Tier" + std::to_string(tier));
      if (tierNode->Find("Amount")->IsActiveSelf()) shown.first.push_back(tier);
      if (tierNode->Find("Won")->IsActiveSelf()) shown.second.push_back(tier);
    }
    return shown;
  }
};

// Moons light and sound on reels 1, 3 and 5 only, each after the one before; the spin ends with the
// reel on which the next would have lit.
TEST_F(Slot28Test, MoonsLightInTurnOnReelsOneThreeAndFive) {
  std::set<int> lit;
  std::vector<int> sounds;
  m_machine->reelController()->onSlowdownEnd.Subscribe(this, [&] {
    for (const int cell : CellsIn(SymbolState::ETC_1)) lit.insert(cell);
    for (int i = 0; i < 3; ++i) {
      if (IsPlaying("ScatterSymbolSFX", i)) sounds.push_back(i);
    }
    SoundManager::Instance().StopFxAll();
  });
  const struct {
    Cells board;
    std::set<int> lit;
    std::vector<int> sounds;
    int next;
  } cases[] = {
      {{S, 1, 2, 4, 8, /**/ 1, 2, S, 4, 8, /**/ 1, 2, 4, 8, S}, {0, 7, 14}, {0, 1, 2}, 6},
      {{1, 1, S, 4, S, /**/ 1, 2, 4, 4, 8, /**/ 1, 2, 4, 8, 16}, {}, {}, 0},
      {{S, 1, 2, 4, S, /**/ 1, 2, 4, 4, 8, /**/ 1, 2, 4, 8, 16}, {0}, {0}, 2},
      {{S, S, 2, 4, 8, /**/ 1, 2, 4, S, 8, /**/ 1, 2, 4, 8, 16}, {0}, {0}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.board));
    lit.clear();
    sounds.clear();
    SpinTo(c.board);
    RunToState(SlotState::IdleState);
    EXPECT_EQ(lit, c.lit);
    EXPECT_EQ(sounds, c.sounds);
    EXPECT_EQ(static_cast<Slot28&>(*m_machine).scatterSymbolCount(), c.next);
  }
}

// Treasures add their worth as they land: urns one, crowns two.
TEST_F(Slot28Test, TreasuresAddTheirWorthAsTheyLand) {
  SpinTo({U, 1, C, 4, 8, /**/ 1, C, 2, 4, U, /**/ 1, 2, 4, 8, 16});
  RunToState(SlotState::ResultState);
  EXPECT_EQ(Hud().jackpotCount(), 6);
}

// With three counters, five treasures mark the third, six the second, seven the first; more mark
// none, and fewer leave the display as it is.
TEST_F(Slot28Test, TheCountMarksItsTierInPlaceOfItsAmount) {
  using Tiers = std::vector<int>;
  const struct {
    int count;
    Tiers amounts;
    Tiers marks;
  } cases[] = {
      {4, {0, 1, 2}, {}}, {5, {0, 1}, {2}}, {6, {0, 2}, {1}}, {7, {1, 2}, {0}}, {8, {0, 1, 2}, {}},
  };
  for (const auto& [count, amounts, marks] : cases) {
    Slot28_JackpotHUD& hud = Hud();
    hud.SetJackpotState(JackpotHUD::kNoTier);
    hud.AddJackpotSymbol(count - hud.jackpotCount());
    hud.AppearJackpotSymbol();
    EXPECT_EQ(Shown(), std::make_pair(amounts, marks)) << count;
  }
}

// The jackpot stops the music for its own; the base game's plays again after it, as the free
// spins' does in a run.
TEST_F(Slot28Test, TheBaseMusicPlaysAgainAfterAJackpot) {
  ASSERT_TRUE(SoundManager::Instance().HasBGM());
  SpinTo({U, 1, C, 4, 8, /**/ 1, C, 2, 4, 1, /**/ 1, 2, 4, 8, 16},
         R"("pays": [{"line": -2, "pay": 400, "bucks": 5}])");
  RunToState(SlotState::ResultState);
  ASSERT_TRUE(RunUntil([&] { return !SoundManager::Instance().HasBGM(); }));
  ASSERT_TRUE(RunUntil([this] { return m_machine->GetCurrentState() == SlotState::IdleState; },
                       /*limit=*/90));
  EXPECT_THAT(m_handler.TakeLog({"earn"}), testing::ElementsAre("earn 400"));
  EXPECT_TRUE(SoundManager::Instance().HasBGM());
}

// The jackpot's popup offers sharing alone, and a guest no button at all: it closes by its timer.
TEST_F(Slot28Test, TheJackpotPopupOffersNothingButSharing) {
  const auto shownButtons = [this] {
    const RoutineHandle showing = m_machine->StartRoutine(ShowPopup<Slot28_JackpotPopup>(
        Slot28::SLOT_JACKPOT_POPUP_ID, Coins{400}, Slot28::SLOT_JACKPOT_POPUP_AUTOCLOSE_TIME));
    RunFor(1.1f);  // Its opening.
    std::vector<std::string> shown;
    const Ref<Node> buttons =
        PopupManager::Instance().GetPopup<Slot28_JackpotPopup>()->GetNode().Find(
            "Body/Panel/Buttons");
    for (const Ref<Node>& button : buttons->Children()) {
      if (button->IsActiveSelf()) shown.push_back(button->Name());
    }
    EXPECT_TRUE(RunUntil([&] { return !showing.IsRunning(); }));
    return shown;
  };
  EXPECT_THAT(shownButtons(), testing::IsEmpty());
  Service<Facebook>().Init({}, {}, {});
  RunFor(1);
  User::Me().SetFBInfo(FBInfo{});
  ASSERT_FALSE(User::Me().IsGuest());
  EXPECT_THAT(shownButtons(), testing::ElementsAre("Share"));
}

// Its start button goes at once as the start popup is closed, before the popup fades out.
TEST_F(Slot28Test, TheStartPopupHidesItsButtonBeforeItFades) {
  ExpectTheStartButtonGoesBeforeTheFade<Slot28_FreespinsPopup>(
      ShowPopup<Slot28_FreespinsPopup>("Slot28FreespinsPopup", /*isExtra=*/false, 30.0f));
}

// The run's result plays its "loop" once for a win, and nothing for a run that won nothing.
TEST_F(Slot28Test, TheResultPlaysItsLoopForAWinAndNothingWithout) {
  const auto clips = [this](Coins coins) {
    return BodyClipsWhileShowing(ShowPopup<Slot28_FreeSpinsResultPopup>(
        "Slot28FreespinsResultPopup", coins, Coins{100}, 30.0f));
  };
  EXPECT_THAT(clips(500), testing::ElementsAre("loop", "loop"));
  EXPECT_THAT(clips(0), testing::ElementsAre("", ""));
}

}  // namespace
}  // namespace lumora
