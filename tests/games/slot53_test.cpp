#include "games/slot53/slot53.h"

#include <fmt/format.h>

#include "framework/popups/popup_manager.h"
#include "framework/sound/sound_manager.h"
#include "platform/animation/skeleton.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "slot/engine/paylines/paylines.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/popups/show_popup.h"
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
  // Plays a run of one free spin that wins nothing, up to its result popup.
  Ref<Slot53_FreespinsResultPopup> PlayARunToItsResult() {
    Enter(53);
    PopupManager& popups = PopupManager::Instance();
    SpinTo({2048, 1, 2, 4, 8, 1, 2048, 4, 8, 16, 2, 4, 2048, 16, 32},
           R"("freegame": 1, "freespin": 1, "freeindx": 0)");
    m_handler.Script(R"("freegame": 1, "freespin": 1, "freeindx": 1,
                        "syms": [1, 2, 4, 8, 16, 2, 4, 8, 16, 32, 4, 8, 16, 32, 64])");
    if (!RunUntil([&popups] { return bool(popups.GetPopup<Slot53_FreespinsPopup>()); })) return {};
    RunFor(1);
    popups.GetPopup<Slot53_FreespinsPopup>()->Close();
    if (!RunUntil([&popups] { return bool(popups.GetPopup<Slot53_FreespinsResultPopup>()); })) {
      return {};
    }
    return popups.GetPopup<Slot53_FreespinsResultPopup>();
  }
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

// A chain that outlasts its spin puts no look on its symbols once the reels spin again: the reel
// may have handed them on to other cells by then.
TEST_F(Slot53Test, AWildsChainEndsItsLooksWhenTheNextSpinBegins) {
  Enter(53);
  // A lit nebula lets the result go on at once, and nothing pays.
  SpinTo({2048, 2, 8192, 4, 8, 2, 4, 8, 16, 32, 4, 8, 16, 32, 64});
  RunToState(SlotState::ResultState);
  ASSERT_TRUE(Machine().scatterExists());
  std::vector<Ref<Symbol>> chained;
  for (const SymbolInCell& each : VisibleSymbols(m_machine->reelController()->GetReel(2))) {
    chained.push_back(each.symbol);
  }
  ASSERT_EQ(chained.size(), 3u);
  RunToState(SlotState::IdleState);

  SpinTo({1, 2, 4, 8, 16, 2, 4, 8, 16, 32, 4, 8, 16, 32, 64});
  std::vector<SymbolState> looks;
  for (const Ref<Symbol>& symbol : chained) {
    symbol->OnChageState.Subscribe(this, [&looks](const SymbolParam& shown) {
      if (shown.state >= SymbolState::ETC_1 && shown.state <= SymbolState::ETC_3) {
        looks.push_back(shown.state);
      }
    });
  }
  RunFor(2.5);
  EXPECT_TRUE(looks.empty()) << looks.size() << " looks after the spin began";
}

// The start plays "FreeSpin" once and the spins added "Extra" once, and each then stands still;
// the run's result plays nothing.
TEST_F(Slot53Test, ThePopupsPlayTheirAnimationOnceOrNone) {
  Enter(53);
  EXPECT_THAT(
      BodyClipsWhileShowing(ShowPopupWith<Slot53_FreespinsPopup>(
          "FreespinsPopup",
          [](Slot53_FreespinsPopup& popup) { popup.OpenForRun({.spins = 8, .closeAfter = 30}); })),
      testing::ElementsAre("FreeSpin", "FreeSpin"));
  EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot53_FreespinsResultPopup>(
                  "FreespinsResultPopup", Coins{500}, ResultButtons::ShareAndCollect, 30.0f)),
              testing::Each(""));

  // The spins added close by themselves after 3 s: seen at 0.2 s and at 2.5 s.
  m_machine->StartRoutine(ShowPopupWith<Slot53_FreespinsRetriggerPopup>(
      "FreespinsRetriggerPopup", [](Slot53_FreespinsRetriggerPopup& popup) {
        popup.OpenForRun({.kind = RunPopupKind::Extra, .spins = 5, .closeAfter = 30});
      }));
  std::vector<std::string> extra;
  for (const double step : {0.2, 2.3}) {
    RunFor(step);
    const Ref<Popup> popup = PopupManager::Instance().GetPopup<Slot53_FreespinsRetriggerPopup>();
    ASSERT_TRUE(popup);
    const auto current = popup->GetNode().Find("Body")->Get<Skeleton>()->Current();
    extra.push_back(current ? current->Name() : "");
  }
  EXPECT_THAT(extra, testing::ElementsAre("Extra", "Extra"));
  RunFor(1);
}

// The start button fades in over 0.3 s from 0.3 s on, and is usable once it has.
TEST_F(Slot53Test, TheStartButtonFadesInOverAThirdOfASecond) {
  Enter(53);
  Ref<Slot53_FreespinsPopup> shown;
  m_machine->StartRoutine(
      ShowPopupWith<Slot53_FreespinsPopup>("FreespinsPopup", [&](Slot53_FreespinsPopup& popup) {
        shown = &popup;
        popup.OpenForRun({.spins = 8, .closeAfter = 30});
      }));
  ASSERT_TRUE(RunUntil([&shown] { return bool(shown); }));
  const Ref<Node> start = shown->GetNode().Find("Body/Panel/Start");
  ASSERT_TRUE(start);
  RunFor(0.45);
  ASSERT_TRUE(start->IsActiveSelf());
  EXPECT_GT(start->Get<CanvasGroup>()->Alpha(), 0);
  EXPECT_LT(start->Get<CanvasGroup>()->Alpha(), 1);
  RunFor(0.17);
  EXPECT_FLOAT_EQ(start->Get<CanvasGroup>()->Alpha(), 1);
  shown->Close();
  RunFor(1);
}

// After the run's result popup the base game has its music again.
TEST_F(Slot53Test, TheBaseGamesMusicComesBackAfterTheRun) {
  const Ref<Slot53_FreespinsResultPopup> result = PlayARunToItsResult();
  ASSERT_TRUE(result);
  RunFor(1);
  result->Close();
  RunToState(SlotState::IdleState);
  EXPECT_EQ(m_model.mode.Get(), "normal");
  EXPECT_TRUE(SoundManager::Instance().HasBGM());
}

// Also where the player takes the popup's button as it shows, while the run's music still fades
// out: the fade does not take the base game's music with it.
TEST_F(Slot53Test, TheBaseGamesMusicComesBackAfterAResultTakenAsItShows) {
  const Ref<Slot53_FreespinsResultPopup> result = PlayARunToItsResult();
  ASSERT_TRUE(result);
  ASSERT_EQ(ShownButtons(result->GetNode()), std::vector<std::string>{"OK"});
  result->GetNode().Find("Body/Panel/Buttons/OK")->Get<Button>()->Click();
  RunToState(SlotState::IdleState);
  RunFor(1);
  EXPECT_TRUE(SoundManager::Instance().HasBGM());
}

// Back in a run, the anticipation starts from two nebulas, and the run's music plays.
TEST_F(Slot53Test, ReentryIntoARunStartsTheAnticipationFromTwo) {
  Enter(53, R"("freegame": 1, "freespin": 8, "freeindx": 3, "totwin": 250)");
  EXPECT_EQ(m_model.reelAccEffectInfoList()[0].accStartCount, 2);
  EXPECT_TRUE(SoundManager::Instance().HasBGM());
}

// In a run the lines of a paying free spin stay drawn after its win display, until the next spin.
TEST_F(Slot53Test, TheLinesOfAFreeSpinStayUntilTheNextSpin) {
  m_handler.plainSpin = JsonObject{{"kind", 53}, {"bet", 10}};
  m_handler.Script(R"("freegame": 1, "freespin": 8, "freeindx": 4, "totwin": 270,
                      "syms": [64, 64, 64, 1, 2, 4, 8, 16, 32, 1, 2, 4, 8, 16, 32],
                      "pays": [{"line": 0, "pos": 7, "pay": 20}])");
  Enter(53, R"("freegame": 1, "freespin": 8, "freeindx": 3, "totwin": 250)");
  const Ref<Paylines> lines = m_machine->GetNode().GetInChildren<Paylines>();
  ASSERT_TRUE(lines);
  RunToState(SlotState::EndResultState);
  EXPECT_FALSE(lines->GetPaylineRenderer(0).empty());
}

// The start popup stays as it is for a tenth of a second after its button, and then goes; its
// timer's close goes at once.
TEST_F(Slot53Test, TheStartPopupGoesATenthOfASecondAfterItsButton) {
  Enter(53);
  const auto open = [this](float closeAfter) {
    Ref<Slot53_FreespinsPopup> shown;
    const RoutineHandle showing = m_machine->StartRoutine(ShowPopupWith<Slot53_FreespinsPopup>(
        "FreespinsPopup", [&shown, closeAfter](Slot53_FreespinsPopup& popup) {
          shown = &popup;
          popup.OpenForRun({.spins = 8, .closeAfter = closeAfter});
        }));
    EXPECT_TRUE(RunUntil([&shown] { return bool(shown); }));
    return std::pair(shown, showing);
  };
  {
    const auto [popup, showing] = open(30);
    RunFor(0.7);
    Press(Key::Space);
    RunFor(0.05);
    ASSERT_TRUE(showing.IsRunning());
    const Ref<CanvasGroup> group = popup->GetNode().Get<CanvasGroup>();
    EXPECT_FLOAT_EQ(group ? group->Alpha() : 1, 1);
    RunFor(0.1);
    EXPECT_FALSE(showing.IsRunning());
  }
  {
    const auto [popup, showing] = open(1);
    RunFor(1.02);
    EXPECT_FALSE(showing.IsRunning());
  }
}

}  // namespace
}  // namespace lumora
