#include "games/slot10/slot10.h"

#include "framework/popups/popup_manager.h"
#include "framework/sound/sound_manager.h"
#include "games/slot10/slot10_popups.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using Mode = Slot10::DISPLAY_MODE;

constexpr int W = 512;   // The wild.
constexpr int S = 1024;  // The scatter.

class Slot10Test : public GameTest {
 protected:
  Slot10Test() { Enter(10); }

  ReelController& Reels() const { return *m_machine->reelController(); }
  Slot10_TopDisplay& Top() const {
    return *m_machine->GetNode().GetInChildren<Slot10_TopDisplay>();
  }
  std::string ShownMultiplier() const {
    return Top().GetNode().Find("WildRespin/Count")->Get<Text>()->GetText();
  }
};

TEST_F(Slot10Test, WildsHoldTheirReelsAndTheRespinIsPaidWithItsTrigger) {
  SpinTo({1, 2, W, 8, 1, 2, 4, W, 16, 2, 4, 8, 32, 32, W},
         R"("respin": 1, "pays": [{"line": 0, "pos": 7, "pay": 20}])");
  m_handler.Script(R"("syms": [4,4,512,1,1, 8,8,512,2,2, 1,1,32,4,512], "totwin": 20,
                      "pays": [{"line": 0, "pos": 7, "pay": 90}])");
  RunToState(SlotState::EndResultState);
  EXPECT_EQ(ShownMultiplier(), "3");
  EXPECT_TRUE(SoundManager::Instance().HasBGM());

  std::vector<int> moved;
  Reels().onSpin.Subscribe(this, [&](int reel, Reel&) { moved.push_back(reel); });
  RunToState(SlotState::SpinState);
  RunFor(0.3f);
  EXPECT_EQ(Top().Mode(), Mode::WILD_REELSPIN);
  RunToState(SlotState::EndResultState);
  EXPECT_THAT(moved, ElementsAre(0, 1, 3));
  EXPECT_THAT(m_handler.TakeLog({"earn"}), ElementsAre("earn 110"));
  // The last reel was held, and the respin is wound up all the same.
  EXPECT_EQ(Top().Mode(), Mode::WILD_NORMAL);
  EXPECT_FALSE(SoundManager::Instance().HasBGM());
}

TEST_F(Slot10Test, AMiddleReelRunsPastAWildColumnAndRewindsOntoIt) {
  const Cells board{W, 1, W, 2, W, W, 4, W, 8, W, W, 16, W, 32, W};
  SpinTo(board);
  RunToState(SlotState::EndSpinState);
  const auto positionOnLowestRow = [this](int reel) {
    return Reels().GetReel(reel).GetSymbol(0).reelStripsIndex;
  };
  EXPECT_EQ(positionOnLowestRow(0), 0);
  EXPECT_EQ(positionOnLowestRow(2), 2);
  EXPECT_EQ(positionOnLowestRow(4), 0);
  RunToState(SlotState::EndResultState);
  EXPECT_EQ(positionOnLowestRow(2), 0);
  EXPECT_EQ(ShownIds(), board);
}

TEST_F(Slot10Test, ScattersWaitOnlyInAnUnbrokenRunFromTheSecondReel) {
  std::vector<int> waiting;  // As each reel lands.
  Reels().onSlowdownEnd.Subscribe(this, [&] {
    const Node& scatters = *Top().GetNode().Find("WaitingScatter/Scatters");
    const bool isShown = Top().Mode() == Mode::WAITING_SCATTER;
    waiting.push_back(isShown ? std::ranges::count_if(scatters.Children(), &Node::IsActiveSelf)
                              : 0);
  });
  const std::pair<Cells, std::vector<int>> cases[] = {
      {{1, S, S, 1, 1, 2, 2, 4, 4, 8, 8, 4, 2, 2, 4}, {0, 1, 2, 2, 0}},
      {{S, 1, S, S, S, 2, 2, 4, 4, 8, 8, 4, 2, 2, 4}, {0, 0, 0, 0, 0}},
      {{1, S, 1, S, 1, 2, 2, 4, 4, 8, 8, 4, 2, 2, 4}, {0, 1, 1, 0, 0}},
  };
  for (const auto& [board, counts] : cases) {
    SpinTo(board);
    RunToState(SlotState::IdleState);
    EXPECT_EQ(std::exchange(waiting, {}), counts);
    EXPECT_EQ(Top().Mode(), Mode::NORMAL);
  }
}

TEST_F(Slot10Test, EveryReelRewindsOntoHourglassesBeforeTheFirstFreeSpin) {
  SpinTo({1, S, S, S, 1, 2, 2, 4, 4, 8, 8, 4, 2, 2, 4}, R"("freegame": 1, "freespin": 8)");
  RunToState(SlotState::ResultState);
  RunFor(Slot10::SLOT_FREEGAME_POPUP_AUTOCLOSE_TIME);
  RunToState(SlotState::EndResultState);
  EXPECT_EQ(ShownIds(), Cells(15, 256));
}

// The run's popups are kept under the game's own ids, and dropped as the game is left.
// The alpha of a node's own group; 1 without one.
float AlphaOf(const Node& node) {
  const Ref<CanvasGroup> group = node.Get<CanvasGroup>();
  return group ? group->Alpha() : 1;
}

// Of the result popup only the view that is shown, of the win or of none, fades in, over 1 s after
// 0.5 s; the frame and the buttons are there from the start.
TEST_F(Slot10Test, OnlyTheResultsShownViewFadesIn) {
  for (const auto& [coins, view] :
       {std::pair{Coins{500}, "Body/Panel/Win"}, std::pair{Coins{0}, "Body/Panel/NoWin"}}) {
    m_machine->StartRoutine(ShowPopup<Slot10_FreespinsResultPopup>("Slot10FreespinsResultPopup",
                                                                   coins, Coins{100}, 30.0f));
    RunFor(0.25);
    Popup& popup = *PopupManager::Instance().GetPopup<Slot10_FreespinsResultPopup>();
    const Node& shown = *popup.GetNode().Find(view);
    EXPECT_TRUE(shown.IsActiveSelf()) << coins;
    EXPECT_EQ(AlphaOf(popup.GetNode()), 1) << coins;
    EXPECT_FALSE(ShownButtons(popup.GetNode()).empty()) << coins;
    std::vector<float> alpha{AlphaOf(shown)};
    for (const double step : {0.5, 0.5, 0.5}) {
      RunFor(step);
      alpha.push_back(AlphaOf(shown));
    }
    const auto partWay = testing::AllOf(testing::Gt(0.f), testing::Lt(1.f));
    EXPECT_THAT(alpha, ElementsAre(0, partWay, partWay, 1)) << coins;
    popup.Close();
    RunFor(1);
  }
}

TEST_F(Slot10Test, TheRunPopupsAreKeptUnderTheGamesIds) {
  ExpectPopupsKeptUntilExit({"Slot10FreespinsPopup", "Slot10FreespinsResultPopup"});
}

// The start plays "intro" and then loops "loop"; the spins added play "intro" once and rest; the
// run's result plays nothing on its frame, with a win or without.
TEST_F(Slot10Test, OnlyTheStartLoopsAndTheResultRests) {
  EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot10_FreespinsPopup>("Slot10FreespinsPopup",
                                                                     /*isExtra=*/false, 1, 30.0f)),
              ElementsAre("intro", "loop"));
  EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot10_FreespinsPopup>("Slot10FreespinsPopup",
                                                                     /*isExtra=*/true, 3, 30.0f)),
              ElementsAre("intro", "intro"));
  for (const Coins coins : {Coins{500}, Coins{0}}) {
    EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot10_FreespinsResultPopup>(
                    "Slot10FreespinsResultPopup", coins, Coins{100}, 30.0f)),
                testing::Each(""))
        << coins;
  }
}

}  // namespace
}  // namespace lumora
