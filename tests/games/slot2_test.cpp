#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "framework/popups/popup_manager.h"
#include "framework/sound/sound_manager.h"
#include "games/slot02/slot2_freespin_hud.h"
#include "games/slot02/slot2_popups.h"
#include "games/slot02/slot2_volcano_hud.h"
#include "platform/ui/text.h"
#include "slot/app/screen/slot_ui.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;

constexpr int W = 2048;

class Slot2Test : public GameTest {
 protected:
  Slot2Test() {
    Enter(2,
          R"("betrange": [{"unlockLevel": 1000, "bets": [10, 20, 30, 40, 50, 60, 70, 80, 90]}])");
    m_meter = m_machine->GetNode().GetInChildren<Slot2_VolcanoHUD>();
    Node& screen = Node::Create("Screen");
    screen.SetActive(false);
    m_screen = screen.Add<SlotUI>();
    m_screen->slot = m_machine;
    m_meter->OnInitSlotUI(*m_screen);
  }

  void CloseIntro() {
    PopupManager::Instance().GetPopup<Slot2_IntroPopup>()->Close();
    RunFor(7);
  }

  int LevelAtBet(int index) {
    const Coins bet = m_model.betList[index] * m_model.paylineCount;
    m_screen->betState =
        bet > m_model.totalBet.Get() ? SlotUI::BetState::Up : SlotUI::BetState::Down;
    m_model.totalBet.Set(bet);
    m_meter->OnBetChange(bet);
    return m_meter->GetVolcanoState();
  }

  const Cells m_board = {1, 2, 4, 8, 16, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2};
  Ref<Slot2_VolcanoHUD> m_meter;
  Ref<SlotUI> m_screen;
};

TEST_F(Slot2Test, TheMeterGoesByRangeUntilItHasRisenAndThenBySteps) {
  const auto levelsAt = [this](const std::vector<int>& bets) {
    std::vector<int> levels;
    for (const int bet : bets) levels.push_back(LevelAtBet(bet));
    return levels;
  };
  EXPECT_THAT(levelsAt({8, 6, 5, 4, 3, 1, 0}), ElementsAre(5, 5, 3, 2, 1, 1, 0));
  CloseIntro();
  EXPECT_THAT(levelsAt({1, 2, 3, 4, 5, 6, 7, 8}), ElementsAre(1, 1, 2, 2, 3, 3, 4, 4));
  EXPECT_THAT(levelsAt({7, 6, 5, 4, 3, 2, 1, 0}), ElementsAre(4, 3, 3, 2, 2, 1, 1, 0));
}

TEST_F(Slot2Test, AutoSpinWaitsForTheIntroWithoutCountingDown) {
  m_model.autoSpinCnt.Set(10);
  m_model.activateAutoSpin.Set(true);
  RunFor(2);
  EXPECT_EQ(m_machine->GetCurrentState(), SlotState::IdleState);
  EXPECT_EQ(m_model.autoSpinCnt.Get(), 10);
  CloseIntro();
  EXPECT_EQ(m_machine->GetCurrentState(), SlotState::SpinState);
  EXPECT_EQ(m_model.autoSpinCnt.Get(), 9);
}

// The first run of a visit tells its spins left from its start, though none has been played and
// the count of spins played has not changed from the visit's 0.
TEST_F(Slot2Test, TheFirstRunOfAVisitShowsItsSpinsLeftFromItsStart) {
  Slot2_FreespinHUD& panel =
      *m_machine->GetNode().GetInChildren<Slot2_FreespinHUD>(Inactive::Include);
  panel.OnInitSlotUI(*m_screen);
  CloseIntro();
  const auto start = [] { return PopupManager::Instance().GetPopup<Slot2_FreespinPopup>(); };
  SpinTo(m_board, R"("freegame": 1, "freespin": 8, "freeindx": 0)");
  ASSERT_TRUE(RunUntil([&] { return bool(start()); }, 20));
  RunFor(1.5);
  start()->Close();
  ASSERT_TRUE(RunUntil([&] { return panel.GetNode().IsActiveSelf(); }, 5));
  EXPECT_EQ(panel.GetNode().Find("Heading")->Get<Text>()->GetText(), "8");
}

// Chance picks the way of falling, so enough spins meet both, stopped at every stage.
TEST_F(Slot2Test, WildsTakeTheirCellsHoweverTheyFallAndAreStopped) {
  CloseIntro();
  for (int spin = 0; spin < 24; ++spin) {
    SpinTo(m_board, R"("extras": [2048,0,0,0,0, 0,2048,0,0,2048, 0,2048,0,2048,0, 2048])");
    RunFor(0.2f + 0.25f * static_cast<float>(spin));
    m_machine->StopSpin(true);
    RunToState(SlotState::IdleState);
    EXPECT_THAT(ShownIds(), ElementsAre(W, 2, 4, 8, 16, 2, W, 8, 16, W, 4, W, 16, W, 2)) << spin;
    for (const auto& skeleton : m_machine->GetNode().GetAllInChildren<Skeleton>()) {
      EXPECT_FALSE(skeleton->HasAnimation("downEnd")) << "a figure is left after spin " << spin;
    }
  }
}

// A stop as the volcanoes begin to erupt for wilds that fall during the spin lands the reels with
// their wilds, and the result phase then clears the list while the fall still runs. The fall plays
// on without it: its last flame is still heard.
TEST_F(Slot2Test, AFallThatTheResultOvertakesStillEndsWithItsLastFlame) {
  CloseIntro();
  const auto isErupting = [this] {
    return std::ranges::any_of(
        m_meter->GetNode().GetAllInChildren<Skeleton>(), [](const Ref<Skeleton>& skeleton) {
          return skeleton->Current() && skeleton->Current()->Name().ends_with("Intro");
        });
  };
  // Chance picks the way of falling.
  for (int spin = 0; spin < 20; ++spin) {
    SoundManager::Instance().StopFxAll();
    SpinTo(m_board, R"("extras": [2048,0,0,0,0, 0,2048,0,0,2048, 0,2048,0,2048,0])");
    ASSERT_TRUE(RunUntil(
        [&] { return isErupting() || m_machine->GetCurrentState() != SlotState::SpinState; }));
    if (m_machine->GetCurrentState() != SlotState::SpinState) {
      RunToState(SlotState::IdleState);
      continue;
    }
    m_machine->StopSpin(true);
    RunToState(SlotState::ResultState);
    ASSERT_FALSE(IsPlaying("_wildLastFlameSFX")) << "the fall was over before the result";
    EXPECT_TRUE(RunUntil([this] { return IsPlaying("_wildLastFlameSFX"); }, 3));
    RunToState(SlotState::IdleState);
    EXPECT_THAT(ShownIds(), ElementsAre(W, 2, 4, 8, 16, 2, W, 8, 16, W, 4, W, 16, W, 2));
    return;
  }
  FAIL() << "no spin's wilds fell during the spin";
}

TEST_F(Slot2Test, TheWinIsShownBeforeAndAfterTheLastMultiplierOfTheExtras) {
  CloseIntro();
  SpinTo(m_board,
         R"("extras": [5, 0, -1, 3], "pays": [{"line": 0, "pos": 7, "pay": 60, "ori": 20}])");
  Ref<Slot2_MultiplierPopup> popup;
  ASSERT_TRUE(RunUntil([&] {
    return static_cast<bool>(popup = PopupManager::Instance().GetPopup<Slot2_MultiplierPopup>());
  }));
  RunFor(1);
  EXPECT_EQ(popup->GetNode().Find("Body/Panel/Multiplier")->Get<Skeleton>()->Current()->Name(),
            "3x");
  RunToState(SlotState::IdleState);
  EXPECT_THAT(m_handler.TakeLog({"win", "earn"}),
              ElementsAre("win 0", "win 20", "win 60", "earn 60"));
}

// The multiplier popup plays only its multiplier's "2x", "3x" or "5x", once, and nothing for
// another value; its frame stays at rest while it is shown, until its timer closes it.
TEST_F(Slot2Test, OnlyTheMultiplierPlaysOnTheMultiplierPopup) {
  CloseIntro();
  const auto clipOf = [](const Node& node) {
    const auto played = node.Get<Skeleton>()->Current();
    return played ? std::string(played->Name()) : std::string();
  };
  for (const auto& [multiply, clip] : {std::pair<int, std::string>{5, "5x"}, {2, "2x"}, {4, ""}}) {
    Ref<Slot2_MultiplierPopup> shown;
    m_machine->StartRoutine(ShowNewPopupWith<Slot2_MultiplierPopup>(
        *m_machine, "MultiplerPopup", [&shown, multiply](Slot2_MultiplierPopup& popup) {
          popup.Init(multiply, Coins{600}, 4.0f);
          shown = popup;
        }));
    std::vector<std::string> body;
    std::vector<std::string> multiplier;
    for (const double step : {0.2, 3.0}) {
      RunFor(step);
      ASSERT_TRUE(shown) << multiply;
      body.push_back(clipOf(*shown->GetNode().Find("Body")));
      multiplier.push_back(clipOf(*shown->GetNode().Find("Body/Panel/Multiplier")));
    }
    EXPECT_THAT(body, testing::Each("")) << multiply;
    EXPECT_THAT(multiplier, testing::Each(clip)) << multiply;
    ASSERT_TRUE(RunUntil([&] { return !shown; }, 2)) << multiply;
  }
}

}  // namespace
}  // namespace lumora
