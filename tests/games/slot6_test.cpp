/*
 * Drives game 6 through scripted spins and popups and checks what a player would hear and see. The
 * spin tests hand SpinTo a board of nine ids, row by row, so a cell is reel + 3 * row, then run
 * the machine to a state or a moment and read the cells, sounds or coins. The popup tests start a
 * ShowPopup routine on the machine, find the popup through PopupManager and sample it at moments
 * just before and after a change. Such samples depend on the time already run, so the order and
 * length of the RunFor calls matter.
 */
#include "games/slot06/slot6.h"

#include "framework/popups/popup_manager.h"
#include "framework/sound/sound_manager.h"
#include "games/slot06/slot6_jackpot_hud.h"
#include "games/slot06/slot6_popups.h"
#include "games/slot06/slot6_vertical_spin.h"
#include "platform/animation/skeleton.h"
#include "platform/ui/canvas_group.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kRocket = 2048;  // The scatter.

class Slot6Test : public GameTest {
 protected:
  using Sounds = std::vector<std::string>;

  // GoogleTest builds a new fixture for each test, so every test starts from a fresh entry into
  // the game.
  Slot6Test() { Enter(6); }

  Slot6_VerticalSpin& LastSpin() const {
    // Reel 2 is the last of the three, the one whose drag depends on what the first two have
    // landed.
    return *m_machine->reelController()->GetReel(2).spin().As<Slot6_VerticalSpin>();
  }

  // Adds the sound that a landing has just started.
  void Listen() {
    // Either of the two stop clips counts as the same "stop", so the expected lists don't depend
    // on which one was picked.
    if (IsPlaying("StopSFXList", 0) || IsPlaying("StopSFXList", 1)) m_heard.push_back("stop");
    for (int i = 0; i < 3; ++i) {
      if (IsPlaying("ScatterSFXList", i)) m_heard.push_back("scatter" + std::to_string(i));
      if (IsPlaying("JackpotSFXList", i)) m_heard.push_back("worth" + std::to_string(i + 1));
    }
    // Silences what was just noted; a clip still ringing at the next reel's landing would
    // otherwise be counted twice.
    SoundManager::Instance().StopFxAll();
  }

  // Sounds in landing order, built up by Listen() and emptied after each case.
  Sounds m_heard;
};

// The table shows a chain that must start on reel 0. Rockets count along one row: cells 3 and 4
// lead to a drag, cells 0 and 4 do not. Stars count on any row, with 256, 512 and 1024 worth 1, 2
// and 3: after two reels 3 + 1 = 4 drags, while 2 + 1 = 3 does not. Once a reel breaks the chain,
// a later star sounds as a plain stop. In the first case reel 0 holds both a rocket and a 256, and
// only the rocket is heard.
TEST_F(Slot6Test, WhatMayStillWinChoosesTheLandingSoundAndTheDrag) {
  bool dragged = false;
  m_machine->reelController()->onSlowdownEnd.Subscribe(this, [&] {
    Listen();
    // Overwritten at each landing, so the value left is the last reel's. It has to be read here
    // because the drag is cleared again by the time the machine is idle.
    dragged = LastSpin().IsDragSpin();
  });
  const struct {
    Cells board;
    Sounds sounds;
    bool drags;
  } cases[] = {
      {{1, 1, 1, kRocket, kRocket, 2, 256, 4, 4}, {"scatter0", "scatter1", "stop"}, true},
      {{kRocket, 1, 1, 2, kRocket, 2, 4, 4, kRocket}, {"scatter0", "stop", "stop"}, false},
      {{1, kRocket, 1, 2, 2, 2, 4, 4, 4}, {"stop", "stop", "stop"}, false},
      {{1024, 1, 1, 2, 256, 2, 4, 4, 512}, {"worth3", "worth1", "worth2"}, true},
      {{512, 1, 1, 2, 256, 2, 4, 4, 4}, {"worth2", "worth1", "stop"}, false},
      {{256, 1, 1, 2, 2, 2, 4, 4, 256}, {"worth1", "stop", "stop"}, false},
      {{256, 1, 1, 2, 256, 2, 4, 4, 256}, {"worth1", "worth1", "worth1"}, false},
  };
  for (const auto& [board, sounds, drags] : cases) {
    SCOPED_TRACE(testing::PrintToString(board));
    SpinTo(board);
    RunToState(SlotState::IdleState);
    // The exchange empties m_heard for the next case even when the comparison fails.
    EXPECT_EQ(std::exchange(m_heard, {}), sounds);
    EXPECT_EQ(dragged, drags);
    EXPECT_EQ(ShownIds(), board);
    EXPECT_FALSE(LastSpin().IsDragSpin());
  }
}

TEST_F(Slot6Test, AForcedStopCutsADragShort) {
  // The rockets in cells 3 and 4 bring on the drag. Reel 2 gets three different ids, 16, 32 and
  // 64, so stopping a row off would show in ShownIds().
  const Cells board{1, 1, 16, kRocket, kRocket, 32, 4, 4, 64};
  SpinTo(board);
  ASSERT_TRUE(RunUntil([this] { return LastSpin().IsDragSpin(); }));
  RunFor(0.3f);
  m_machine->StopSpin(true);
  RunFor(1);
  EXPECT_FALSE(LastSpin().isSpin());
  EXPECT_EQ(ShownIds(), board);
}

TEST_F(Slot6Test, ADragThatComesTooLateForAStrokeStillLands) {
  const Cells board{1, 1, 16, 2, 2, 32, 4, 4, 64};
  SpinTo(board);
  // Waiting for the start state first makes the 0.2 s count from the moment this reel sets off,
  // not from the spin request.
  ASSERT_TRUE(RunUntil([this] { return LastSpin().currentState() == SpinState::StartState; }));
  RunFor(0.2f);
  // This board has no rockets or stars to call for a drag, so it is set by hand and the stop
  // follows at once.
  LastSpin().SetDragSpin(7);
  LastSpin().StopSpin(/*forceStop=*/false, 0);
  RunToState(SlotState::IdleState);
  EXPECT_EQ(ShownIds(), board);
}

// Each of the first three rows breaks just one of the conditions. The last meets them all, and the
// jackpot is then the pay of 70, not the 9 in "prog".
TEST_F(Slot6Test, OnlyAPayOnLineMinusTwoWithFiveBucksAndAnAmountIsAJackpot) {
  const std::pair<const char*, Coins> cases[] = {
      {R"("line": -2, "bucks": 4, "prog": 9)", 0},
      {R"("line": -2, "bucks": 5, "prog": 0)", 0},
      {R"("line": -1, "bucks": 5, "prog": 9)", 0},
      {R"("line": -2, "bucks": 5, "prog": 9)", 70},
  };
  for (const auto& [pay, jackpot] : cases) {
    SpinTo({1, 2, 4, 8, 16, 32, 2, 4, 1}, std::string(R"("pays": [{"pay": 70, )") + pay + "}]");
    RunToState(SlotState::EndSpinState);
    EXPECT_EQ(m_machine.As<Slot6>()->GetJackpotCoin(), jackpot) << pay;
  }
}

// The worths add up across calls: 4 lights nothing, 4 + 1 = 5 lights tier 4, 9 lights tier 0, and
// 10 is past the top and lights nothing. A higher sum thus means a lower tier number.
TEST_F(Slot6Test, TheLadderLightsTheTierOfTheStarsThatHaveLanded) {
  Slot6_JackpotHUD& ladder = *m_machine->GetNode().GetInChildren<Slot6_JackpotHUD>();
  const auto litTiers = [&] {
    std::vector<int> lit;
    for (int tier = 0; tier < 5; ++tier) {
      if (ladder.GetNode().Find("Tier" + std::to_string(tier) + "/Won")->IsActiveSelf()) {
        lit.push_back(tier);
      }
    }
    return lit;
  };
  ladder.AppearJackpotSymbol(4);
  EXPECT_THAT(litTiers(), IsEmpty());
  ladder.AppearJackpotSymbol(1);
  EXPECT_THAT(litTiers(), ElementsAre(4));
  ladder.AppearJackpotSymbol(4);
  EXPECT_THAT(litTiers(), ElementsAre(0));
  ladder.AppearJackpotSymbol(1);
  EXPECT_THAT(litTiers(), IsEmpty());
}

TEST_F(Slot6Test, AnOrdinaryWinIsMarkedOnlyByTheReplayWhichSweepsAlongIt) {
  // The "pos" of 56 is 8 + 16 + 32, bits 3, 4 and 5, which are the three cells of the middle row.
  SpinTo({1, 2, 4, 8, 8, 8, 2, 4, 1}, R"("pays": [{"line": 1, "pos": 56, "pay": 40}])");
  RunToState(SlotState::ResultState);
  RunFor(0.5f);
  EXPECT_THAT(CellsIn(SymbolState::HIT), IsEmpty());
  RunToState(SlotState::EndResultState);
  // The sweep goes from left to right: each cell enters ETC_2 in its turn, and by 0.9 s all three
  // have moved on to HIT.
  EXPECT_THAT(CellsIn(SymbolState::ETC_2), ElementsAre(3));
  RunFor(0.2f);
  EXPECT_THAT(CellsIn(SymbolState::ETC_2), ElementsAre(3, 4));
  RunFor(0.7f);
  EXPECT_THAT(CellsIn(SymbolState::HIT), ElementsAre(3, 4, 5));
}

// The loop takes over from the intro this long after the opening: 0.233 s in the start and result
// popups, 0.333 s in the jackpot's. The spins added play their intro alone.
TEST_F(Slot6Test, EachPopupsLoopTakesOverPartWayThroughItsIntro) {
  const auto playing = [](const Popup& popup) -> std::string {
    for (const Ref<Skeleton>& skeleton : popup.GetNode().GetAllInChildren<Skeleton>()) {
      const auto current = skeleton->Current();
      // Skeletons under inactive nodes are passed over, so the clip returned belongs to a part of
      // the popup that is showing.
      if (current && skeleton->GetNode().IsActiveInScene()) return current->Name();
    }
    return "";
  };
  const auto timeline = [&](Routine showing, double loopsAt) {
    m_machine->StartRoutine(std::move(showing));
    // Samples 0.05 s before and 0.05 s after the expected change; for 0.233 that is at 0.183 s and
    // 0.283 s. The showings last 30 s so that their own timer cannot close them in between.
    RunFor(loopsAt - 0.05);
    Popup& popup = *PopupManager::Instance().GetPopup(0);
    std::vector<std::string> seen{playing(popup)};
    RunFor(0.1);
    seen.push_back(playing(popup));
    RunFor(1);
    popup.Close();
    RunFor(1);
    return seen;
  };
  EXPECT_THAT(timeline(ShowPopup<Slot6_FreespinsPopup>("Slot6FreespinsPopup", false, 30.0f), 0.233),
              ElementsAre("intro", "loop"));
  EXPECT_THAT(timeline(ShowPopup<Slot6_FreespinsPopup>("Slot6FreespinsPopup", true, 30.0f), 0.233),
              ElementsAre("intro", "intro"));
  // Nor does a loop follow it later, up to its close after 3.5 s.
  EXPECT_THAT(
      BodyClipsWhileShowing(ShowPopup<Slot6_FreespinsPopup>("Slot6FreespinsPopup", true, 3.5f)),
      ElementsAre("intro", "intro"));
  EXPECT_THAT(timeline(ShowPopup<Slot6_FreeSpinsResultPopup>("Slot6FreespinsResultPopup",
                                                             Coins{500}, Coins{100}, 30.0f),
                       0.233),
              ElementsAre("intro", "loop"));
  EXPECT_THAT(
      timeline(ShowPopup<Slot6_JackpotPopup>("Slot6JackpotPopup", Coins{500}, 30.0f), 0.333),
      ElementsAre("intro", "loop"));
}

// The alpha that a node is drawn with: its own group's and those of the nodes above it.
float SeenAlpha(const Node& node) {
  float alpha = 1;
  for (const Node* at = &node; at; at = at->Parent().Get()) {
    // A node without a group leaves the product as it is, while a group at 0 anywhere above hides
    // the node completely.
    if (const Ref<CanvasGroup> group = at->Get<CanvasGroup>()) alpha *= group->Alpha();
  }
  return alpha;
}

// The result and the jackpot popups are there at once, buttons and counting amount with them;
// only the congratulation is held unseen for a tenth of a second.
TEST_F(Slot6Test, OnlyTheCongratulationWaitsATenth) {
  const auto seen = [&](Routine showing) {
    m_machine->StartRoutine(std::move(showing));
    RunFor(0.05);
    Popup& popup = *PopupManager::Instance().GetPopup(0);
    const Node& heading = *popup.GetNode().Find("Body/Panel/Win/Heading");
    EXPECT_THAT(ShownButtons(popup.GetNode()), testing::Contains("Collect"));
    // With the sample added below, the heading is read at 0.05 s and 0.15 s, on either side of the
    // tenth; the popup itself is read only at the first.
    std::vector<float> alphas{SeenAlpha(popup.GetNode()), SeenAlpha(heading)};
    RunFor(0.1);
    alphas.push_back(SeenAlpha(heading));
    RunFor(1);
    popup.Close();
    RunFor(1);
    return alphas;
  };
  EXPECT_THAT(seen(ShowPopup<Slot6_FreeSpinsResultPopup>("Slot6FreespinsResultPopup", Coins{500},
                                                         Coins{100}, 30.0f)),
              ElementsAre(1, 0, 1));
  EXPECT_THAT(seen(ShowPopup<Slot6_JackpotPopup>("Slot6JackpotPopup", Coins{500}, 30.0f)),
              ElementsAre(1, 0, 1));
}

// As the result popup closes, only the congratulation fades, over 0.2 s, with the buttons no longer
// usable; the frame, the amount and the buttons stay until it has gone. The next showing brings the
// congratulation back.
TEST_F(Slot6Test, OnlyTheResultsCongratulationFadesAsItCloses) {
  const auto show = [&] {
    return m_machine->StartRoutine(ShowPopup<Slot6_FreeSpinsResultPopup>(
        "Slot6FreespinsResultPopup", Coins{500}, Coins{100}, 30.0f));
  };
  RoutineHandle showing = show();
  RunFor(1);  // Past the opening's lock.
  Popup& popup = *PopupManager::Instance().GetPopup<Slot6_FreeSpinsResultPopup>();
  const Node& node = popup.GetNode();
  const Node& cong = *node.Find("Body/Panel/Win/Heading");
  ASSERT_EQ(SeenAlpha(cong), 1);
  popup.Close();
  // Half of the 0.2 s fade, so the alpha must lie strictly between 0 and 1.
  RunFor(0.1);
  ASSERT_TRUE(showing.IsRunning());
  EXPECT_THAT(SeenAlpha(cong), testing::AllOf(testing::Gt(0.f), testing::Lt(1.f)));
  // SeenAlpha multiplies in the groups above, so a fade applied to the panel or the whole popup
  // would fail here too.
  for (const char* stays : {"Body/Panel/Ribbon", "Body/Panel/Win/Coins", "Body/Panel/Buttons"}) {
    EXPECT_EQ(SeenAlpha(*node.Find(stays)), 1) << stays;
  }
  EXPECT_FALSE(IsButtonUsable(node, "Collect"));
  ASSERT_TRUE(RunUntil([&] { return !showing.IsRunning(); }, 1));
  showing = show();
  RunFor(0.2);
  // `cong` was found during the first showing; it can be read again because the popup is kept
  // between showings, not rebuilt.
  EXPECT_EQ(SeenAlpha(cong), 1);
  PopupManager::Instance().GetPopup<Slot6_FreeSpinsResultPopup>()->Close();
  RunFor(1);
}

// The game's popups are kept under its own ids, and dropped as the game is left.
TEST_F(Slot6Test, ThePopupsAreKeptUnderTheGamesIds) {
  // These are the ids that the tests above pass to ShowPopup.
  ExpectPopupsKeptUntilExit(
      {"Slot6JackpotPopup", "Slot6FreespinsPopup", "Slot6FreespinsResultPopup"});
}

}  // namespace
}  // namespace lumora
