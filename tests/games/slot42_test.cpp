#include "games/slot42/slot42.h"

#include <map>
#include <set>

#include "framework/popups/popup_manager.h"
#include "framework/sound/sound_manager.h"
#include "games/slot42/slot42_popups.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "slot/engine/reels/reel.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

constexpr int L = Slot42::ALLMULTI_SYMBOL_INDEX;
constexpr int S = 256;  // The scatter.

// Cells in the server's order: cell i is on reel i % 5, row i / 5 from the top.
const std::vector<int> kPlain = {1, 2, 4, 8, 16, 2, 4, 8, 16, 32, 4, 8, 16, 32, 64};

std::vector<int> With(std::vector<int> board, std::initializer_list<std::pair<int, int>> cells) {
  for (const auto& [cell, id] : cells) board[cell] = id;
  return board;
}

class Slot42Test : public GameTest {
 protected:
  Slot42Test() {
    Enter(42);
    m_game = dynamic_cast<Slot42*>(m_machine.Get());
  }

  const Symbol& SymbolIn(int cell) const {
    const int reel = cell % 5;
    const int row = 2 - cell / 5;
    return m_machine->reelController()->GetReel(reel).GetSymbol(row);
  }
  // The look of each lantern on show, by its cell.
  std::map<int, int> LanternLooks() const {
    std::map<int, int> looks;
    for (int cell = 0; cell < 15; ++cell) {
      if (SymbolIn(cell).ID() == L) looks[cell] = SymbolIn(cell).value();
    }
    return looks;
  }

  Slot42* m_game = nullptr;
};

// The smallest multipliers go to the first reels, and on a reel to the top row first. Only a ×3
// takes the second look.
TEST_F(Slot42Test, TheAnswersMultipliersGoToItsLanternsSmallestFirst) {
  const struct {
    std::vector<int> board;
    const char* extras;
    std::map<int, int> looks;
  } cases[] = {
      {With(kPlain, {{6, L}, {13, L}}), "[3, 2]", {{6, 0}, {13, 1}}},
      {With(kPlain, {{1, L}, {11, L}}), "[2, 3]", {{1, 0}, {11, 1}}},
      {With(kPlain, {{1, L}, {11, L}}), "[3, 5]", {{1, 1}, {11, 0}}},
      // More lanterns than multipliers: the last keeps its entry.
      {With(kPlain, {{0, L}, {2, L}, {14, L}}), "[3, 3]", {{0, 1}, {2, 1}, {14, 0}}},
      // No extras: no lantern is given one.
      {With(kPlain, {{0, L}}), "null", {{0, 0}}},
  };
  for (const auto& [board, extras, looks] : cases) {
    SCOPED_TRACE(extras);
    SpinTo(board, std::string(R"("extras": )") + extras);
    RunToState(SlotState::ResultState);
    EXPECT_EQ(LanternLooks(), looks);
    EXPECT_EQ(ShownIds(), board);
  }
}

// Reel by reel, from the bottom row up, one symbol animation apart; the win display then lights
// every lantern with its own look.
TEST_F(Slot42Test, TheLanternsOpenOneByOneBeforeTheWinIsShown) {
  SpinTo(With(kPlain, {{13, L}, {1, L}, {11, L}}), R"("extras": [2, 3, 3],
         "pays": [{"line": 1, "pos": 224, "pay": 30}])");
  RunToState(SlotState::ResultState);
  const float step = m_machine->symbolAnimationTime;
  std::vector<std::vector<int>> opened;
  for (int i = 0; i < 3; ++i) {
    opened.push_back(CellsIn(SymbolState::MULTIPLY));
    RunFor(step);
  }
  EXPECT_EQ(opened, (std::vector<std::vector<int>>{{11}, {1, 11}, {1, 11, 13}}));
  ASSERT_TRUE(RunUntil([&] { return !CellsIn(SymbolState::HIT).empty(); }));
  EXPECT_EQ(CellsIn(SymbolState::HIT), (std::vector<int>{1, 5, 6, 7, 11, 13}));
  // The ×3 that reel 3 was given shows its own mark.
  EXPECT_TRUE(SymbolIn(13).GetNode().Find("Mark1")->IsActiveSelf());
  EXPECT_FALSE(SymbolIn(13).GetNode().Find("Mark0")->IsActiveSelf());
}

// Consecutive paid spins take turns between the two sets, starting with the first.
TEST_F(Slot42Test, TheReelStopSetsTakeTurnsFromSpinToSpin) {
  std::vector<bool> sets;
  for (int spin = 0; spin < 3; ++spin) {
    SpinTo(kPlain);
    ASSERT_TRUE(
        RunUntil([&] { return IsPlaying("ReelStop_0_SFX", 0) || IsPlaying("ReelStop_1_SFX", 0); }));
    sets.push_back(IsPlaying("ReelStop_0_SFX", 0));
    SoundManager::Instance().StopFxAll();
    RunToState(SlotState::IdleState);
  }
  EXPECT_EQ(sets, (std::vector<bool>{true, false, true}));
}

// A scatter waits while no more than one stopped reel lacked one, the landing reel's scatters all
// counted, and every scatter waits on the spin that starts free spins.
TEST_F(Slot42Test, ScattersWaitWhileThreeMayStillComeAndAllOfThemWhenTheRunStarts) {
  const struct {
    std::vector<int> board;
    std::string members;
    std::vector<int> lit;
  } cases[] = {
      {With(kPlain, {{0, S}, {12, S}, {4, S}}), "", {0, 12}},
      {With(kPlain, {{5, S}, {1, S}, {13, S}}), "", {1, 5, 13}},
      // Two on the third reel after two reels without: both, for two of three reels hold one.
      {With(kPlain, {{2, S}, {12, S}}), "", {2, 12}},
      {With(kPlain, {{0, S}, {12, S}, {4, S}}), R"("freegame": 1, "freespin": 10)", {0, 4, 12}},
  };
  std::set<int> seen;
  m_machine->reelController()->onSlowdownEnd.Subscribe(
      this, [&](int /*reelIndex*/, Reel& /*reel*/) {
        for (const int cell : CellsIn(SymbolState::ETC_1)) seen.insert(cell);
      });
  for (const auto& [board, members, lit] : cases) {
    SCOPED_TRACE(testing::PrintToString(board));
    seen.clear();
    SpinTo(board, members);
    RunToState(SlotState::EndSpinState);
    EXPECT_EQ(std::vector<int>(seen.begin(), seen.end()), lit);
  }
}

// The jackpot's popup is the game's own, also where the machine is asked for it by name (as the
// developer's panel asks), and its sound plays as it opens.
TEST_F(Slot42Test, TheJackpotPopupIsTheGamesOwnWhereverItIsAskedFor) {
  SlotMachine& machine = *m_machine;
  const RoutineHandle showing = machine.StartRoutine(machine.OpenJackpotPopup(Coins{5000}));
  RunFor(0.1f);
  const Ref<Slot42_JackpotPopup> popup = PopupManager::Instance().GetPopup<Slot42_JackpotPopup>();
  ASSERT_TRUE(popup);
  EXPECT_TRUE(IsPlaying("JackpotPopupSFX"));
  RunFor(1);  // Its opening.
  popup->Close();
  ASSERT_TRUE(RunUntil([&] { return !showing.IsRunning(); }));
  EXPECT_FALSE(IsPlaying("JackpotPopupSFX"));  // It ends as the popup closes.
}

// Both forms show the one panel with their own count, which comes 0.4 s after the popup opens;
// the start button is the start form's alone.
TEST_F(Slot42Test, BothFormsShowTheirCountOnTheOnePanelAfterIt) {
  for (const auto& [isExtra, spins] : {std::pair{false, 10}, std::pair{true, 5}}) {
    SCOPED_TRACE(isExtra ? "extra" : "start");
    const RoutineHandle showing = m_machine->StartRoutine(
        ShowPopup<Slot42_FreespinsPopup>(Slot42::SLOT_FREESPINS_POPUP_ID, isExtra, spins, 30.0f));
    ASSERT_TRUE(RunUntil([] { return PopupManager::Instance().Count() > 0; }));
    const Ref<Slot42_FreespinsPopup> popup =
        PopupManager::Instance().GetPopup<Slot42_FreespinsPopup>();
    ASSERT_TRUE(popup);
    const Node& panel = popup->GetNode();
    const Text& count = *panel.Find("Body/Panel/Free/Count")->Get<Text>();
    RunFor(0.3f);
    EXPECT_TRUE(panel.Find("Body/Panel/Free")->IsActiveInScene());
    EXPECT_FALSE(panel.Find("Body/Panel/Extra"));  // No panel of its own for the spins added.
    EXPECT_EQ(count.GetText(), std::to_string(spins));
    EXPECT_EQ(count.Alpha(), 0);
    RunFor(0.2f);
    EXPECT_EQ(count.Alpha(), 1);
    RunFor(1);  // Its opening.
    EXPECT_EQ(panel.Find("Body/Panel/Start")->IsActiveInScene(), !isExtra);
    popup->Close();
    ASSERT_TRUE(RunUntil([&] { return !showing.IsRunning(); }));
  }
}

// A result that the player skipped does not skip the next one.
TEST_F(Slot42Test, ASkippedResultLeavesTheNextWinDisplayItsFullTime) {
  m_machine->resultSkipType = ResultSkipType::CLEAR;
  const std::string pays = R"("pays": [{"line": 1, "pos": 224, "pay": 30}])";
  SpinTo(kPlain, pays);
  RunToState(SlotState::ResultState);
  m_machine->StopSpin(false);
  RunToState(SlotState::IdleState);
  SpinTo(kPlain, pays);
  RunToState(SlotState::ResultState);
  RunFor(m_machine->winDurationTime + m_machine->winDelayTime - 0.2f);
  EXPECT_EQ(m_machine->GetCurrentState(), SlotState::ResultState);
}

// The alpha that a node is drawn with: its own group's and those of the nodes above it.
float SeenAlpha(const Node& node) {
  float alpha = 1;
  for (const Node* at = &node; at; at = at->Parent().Get()) {
    if (const Ref<CanvasGroup> group = at->Get<CanvasGroup>()) alpha *= group->Alpha();
  }
  return alpha;
}

// Of the result popup only the view of the run's win, or of no win, fades in, over 1 s after
// 0.3 s; the frame and its buttons are there from the opening, usable once it has ended at 1.3 s.
TEST_F(Slot42Test, OnlyTheResultsViewFadesInAndTheButtonsAreThereFromTheOpening) {
  struct Case {
    Coins win;
    std::string view;
    std::string button;
  };
  for (const auto& [win, view, button] :
       {Case{500, "Body/Panel/Win", "Collect"}, Case{0, "Body/Panel/NoWin", "OK"}}) {
    SCOPED_TRACE(view);
    const RoutineHandle showing = m_machine->StartRoutine(ShowPopup<Slot42_FreespinsResultPopup>(
        Slot42::SLOT_FREESPINSRESULT_POPUP_ID, win, Coins{100}, 30.0f));
    ASSERT_TRUE(RunUntil([] { return PopupManager::Instance().Count() > 0; }));
    RunFor(0.1f);
    const Node& popup = PopupManager::Instance().GetPopup<Slot42_FreespinsResultPopup>()->GetNode();
    ASSERT_TRUE(popup.Find(view)->IsActiveInScene());
    EXPECT_EQ(SeenAlpha(*popup.Find("Body/Panel/Ribbon")), 1);
    EXPECT_THAT(ShownButtons(popup), testing::Contains(button));
    EXPECT_EQ(SeenAlpha(*popup.Find("Body/Panel/Buttons/" + button)), 1);
    EXPECT_FALSE(IsButtonUsable(popup, button));
    std::vector<float> viewAlpha{SeenAlpha(*popup.Find(view))};
    for (const float step : {0.5f, 0.5f, 0.3f}) {  // At 0.6 s, 1.1 s and 1.4 s.
      RunFor(step);
      viewAlpha.push_back(SeenAlpha(*popup.Find(view)));
    }
    const auto partWay = testing::AllOf(testing::Gt(0.f), testing::Lt(1.f));
    EXPECT_THAT(viewAlpha, testing::ElementsAre(0, partWay, partWay, 1));
    EXPECT_TRUE(IsButtonUsable(popup, button));
    PopupManager::Instance().GetPopup<Slot42_FreespinsResultPopup>()->Close();
    ASSERT_TRUE(RunUntil([&] { return !showing.IsRunning(); }));
  }
}

// The start and the spins added play "win" once, the jackpot loops it; the run's result plays
// nothing on its skeleton.
TEST_F(Slot42Test, ThePopupsPlayOnlyTheirOwnWin) {
  for (const bool isExtra : {false, true}) {
    SCOPED_TRACE(isExtra ? "extra" : "start");
    const std::vector<std::string> clips = BodyClipsWhileShowing(
        ShowPopup<Slot42_FreespinsPopup>(Slot42::SLOT_FREESPINS_POPUP_ID, isExtra, 10, 30.0f));
    EXPECT_EQ(clips.front(), "win");
    EXPECT_THAT(clips, testing::Each(testing::AnyOf("win", "")));
  }
  EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot42_FreespinsResultPopup>(
                  Slot42::SLOT_FREESPINSRESULT_POPUP_ID, Coins{500}, Coins{100}, 30.0f)),
              testing::Each(""));
  EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot42_JackpotPopup>(Slot42::SLOT_JACKPOT_POPUP_ID,
                                                                   Coins{5000}, 30.0f)),
              testing::ElementsAre("win", "win"));
}

class Slot42ReentryTest : public GameTest {};

TEST_F(Slot42ReentryTest, ARunEnteredAgainShowsItsTitleAndReels) {
  Enter(42, R"("freegame": 1, "freespin": 10, "freeindx": 3, "totwin": 250)");
  ASSERT_EQ(m_machine->GetCurrentState(), SlotState::SpinState);
  const Node& machine = m_machine->GetNode();
  EXPECT_TRUE(machine.Find("Stage/Board/FreeReels")->IsActiveInScene());
  EXPECT_TRUE(machine.Find("Front/TopDisplay/FreeSpins")->IsActiveInScene());
  EXPECT_FALSE(machine.Find("Front/TopDisplay/Title")->IsActiveInScene());
}

}  // namespace
}  // namespace lumora
