#include "games/slot37/slot37.h"

#include <optional>
#include <vector>

#include "framework/popups/popup_manager.h"
#include "games/slot37/slot37_popups.h"
#include "games/slot37/slot37_reel_acc_effect.h"
#include "platform/animation/skeleton.h"
#include "platform/input/input.h"
#include "platform/scene/service.h"
#include "platform/ui/text.h"
#include "slot/app/screen/slot_ui.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

constexpr int S = Slot37::SYMBOL_SCATTER_INDEX;
constexpr int W = Slot37::SYMBOL_WILD_INDEX;
constexpr int G = Slot37::SYMBOL_WILD_SCATTER_INDEX;

// A pot of gold on the top row's second cell, and plain symbols elsewhere.
const std::vector<int> kBoard = {1, S, 4, 8, 16, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2};
// Clovers on that pot and on two more cells; the last entry is how they come.
constexpr char kMarks[] = "0,1,0,0,0, 0,0,1,0,0, 0,0,0,1,0";
const std::vector<int> kWithWilds = {1, G, 4, 8, 16, 2, 4, W, 16, 1, 4, 8, 16, W, 2};

std::string Extras(const std::string& cells, int mode) {
  return R"("extras": [)" + cells + "," + std::to_string(mode) + "]";
}

class Slot37Test : public GameTest {
 protected:
  Slot37Test() { Enter(37); }

  Slot37& Game() const { return static_cast<Slot37&>(*m_machine); }
  // The clovers that are out of the pool, flying or gathered.
  int CloversShown() const {
    int shown = 0;
    for (const auto& clover : m_machine->GetNode().Find("Stage/Board/Clovers")->Children()) {
      if (clover->IsActiveSelf() && clover->Get<Skeleton>()) ++shown;
    }
    return shown;
  }
};

// The stop is held back while the clovers fly, forced or not; the reels stop by themselves once
// the wilds lie on their cells, and land on the wilds, a wild pot on the pot.
TEST_F(Slot37Test, CloversWhileTheReelsSpinHoldTheStop) {
  SpinTo(kBoard, Extras(kMarks, Slot37::WILD_INTRO_ANIM_IN_SPINNING));
  RunFor(0.5f);
  m_machine->StopSpin(true);
  RunFor(0.5f);
  EXPECT_TRUE(Game().IsPlayingCloverEvent());
  EXPECT_TRUE(m_machine->reelController()->IsSpin());
  ASSERT_TRUE(RunUntil([&] { return Game().LaidWilds().size() == 3; }));
  EXPECT_TRUE(m_machine->reelController()->IsSpin());
  EXPECT_EQ(CloversShown(), 3);
  ASSERT_TRUE(RunUntil([&] { return !m_machine->reelController()->IsSpin(); }));
  EXPECT_FALSE(m_machine->reelController()->IsForceStop());
  EXPECT_TRUE(Game().LaidWilds().empty());  // Each reel took its own as it landed.
  EXPECT_EQ(CloversShown(), 0);
  RunToState(SlotState::IdleState);
  EXPECT_THAT(ShownIds(), ElementsAreArray(kWithWilds));
}

// After the stop the reels first show the answer's own symbols; the clovers then turn them.
TEST_F(Slot37Test, CloversAfterTheStopTurnTheCellsInTheResult) {
  SpinTo(kBoard, Extras(kMarks, Slot37::WILD_INTRO_ANIM_AFTER_SPIN));
  RunFor(0.3f);
  m_machine->StopSpin(true);
  RunToState(SlotState::ResultState);
  EXPECT_THAT(ShownIds(), ElementsAreArray(kBoard));
  EXPECT_TRUE(Game().IsPlayingCloverEvent());
  ASSERT_TRUE(RunUntil([&] { return Game().LaidWilds().size() == 3; }));
  RunToState(SlotState::IdleState);
  EXPECT_THAT(ShownIds(), ElementsAreArray(kWithWilds));
  EXPECT_TRUE(Game().LaidWilds().empty());
  EXPECT_EQ(CloversShown(), 0);
}

// Without a mode of clovers, and for a list that ends before the mode, no clover flies; the cells
// that the list marks turn wild all the same.
TEST_F(Slot37Test, MarkedCellsTurnWildWithoutClovers) {
  const struct {
    std::string extras;
    std::vector<int> shown;
  } cases[] = {
      {Extras(kMarks, 0), kWithWilds},
      {Extras(kMarks, 3), kWithWilds},
      {R"("extras": [0, 1, 0, 0])", {1, G, 4, 8, 16, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2}},
      {R"("extras": [0, 0, 0, 0, 0, 0, 1])", {1, S, 4, 8, 16, 2, W, 8, 16, 1, 4, 8, 16, 1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.extras);
    SpinTo(kBoard, c.extras);
    bool flew = false;
    ASSERT_TRUE(RunUntil([&] {
      flew = flew || Game().IsPlayingCloverEvent() || CloversShown() > 0;
      return m_machine->GetCurrentState() == SlotState::IdleState;
    }));
    EXPECT_FALSE(flew);
    EXPECT_THAT(ShownIds(), ElementsAreArray(c.shown));
  }
}

// A pot lights with its sound while three can still land: one on the first reel, two by the
// fourth, three by the last.
TEST_F(Slot37Test, PotsWaitWhileThreeAreStillPossible) {
  std::vector<int> lit;
  m_machine->reelController()->onSlowdownEnd.Subscribe(this, [&] {
    for (const int cell : CellsIn(SymbolState::ETC_1)) {
      if (std::ranges::find(lit, cell) == lit.end()) lit.push_back(cell);
    }
  });
  const struct {
    std::vector<int> board;
    std::vector<int> lit;
  } cases[] = {
      {{S, 1, 2, 4, 8, 1, S, 4, 8, 2, 1, 2, 4, 8, 1}, {0, 6}},
      {{1, 2, S, 4, 8, 1, 2, 4, 8, 2, 1, 2, 4, 8, 1}, {}},
      {{S, 2, 1, 4, S, 1, 2, 4, 8, 2, 1, 2, 4, 8, 1}, {0}},
      {{S, 2, 1, 4, S, 1, 2, S, 8, 2, 1, 2, 4, 8, 1}, {0, 7, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.board));
    lit.clear();
    SpinTo(c.board);
    RunToState(SlotState::IdleState);
    EXPECT_EQ(lit, c.lit);
  }
}

// The pots of the first and third reels make the fourth wait, unless that column takes more than
// two clovers of the spin.
TEST_F(Slot37Test, NoAnticipationOverAColumnOfClovers) {
  auto& effect = *m_machine->GetNode().GetInChildren<Slot37_ReelAccEffect>();
  std::vector<int> anticipated;
  effect.onStartReelAcc.Subscribe(this, [&](int reel) { anticipated.push_back(reel); });
  const std::vector<int> board = {S, 1, S, 2, 4, 1, 2, 4, 8, 16, 2, 4, 8, 16, 1};
  const struct {
    std::string extras;
    std::vector<int> anticipated;
  } cases[] = {
      {"", {3, 4}},
      {Extras("0,0,0,1,0, 0,0,0,1,0, 0,0,0,0,0", 1), {3, 4}},
      {Extras("0,0,0,1,0, 0,0,0,1,0, 0,0,0,1,0", 1), {4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.extras);
    anticipated.clear();
    SpinTo(board, c.extras);
    RunToState(SlotState::IdleState);
    EXPECT_EQ(anticipated, c.anticipated);
  }
}

// The panel shows the spins left during a run, the normal sign outside it.
TEST_F(Slot37Test, TheCountPanelShowsTheSpinsLeft) {
  auto& panel = *m_machine->GetNode().GetInChildren<Slot37_FreeSpinCountSlotModule>();
  const Node& count = panel.GetNode();
  panel.ShowFreespinCount(true);
  panel.OnFreespinProgress(3, 10);
  EXPECT_TRUE(count.Find("Free")->IsActiveSelf());
  EXPECT_FALSE(count.Find("Normal")->IsActiveSelf());
  EXPECT_EQ(count.Find("Free/Heading")->Get<Text>()->GetText(), "7");
  panel.ShowFreespinCount(false);
  EXPECT_FALSE(count.Find("Free")->IsActiveSelf());
  EXPECT_TRUE(count.Find("Normal")->IsActiveSelf());
}

class Slot37ReentryTest : public GameTest {};

TEST_F(Slot37ReentryTest, ARunEnteredAgainShowsItsPanel) {
  Enter(37, R"("freegame": 1, "freespin": 8, "freeindx": 3, "totwin": 250)");
  const Node& count = *m_machine->GetNode().Find("Front/Count");
  EXPECT_TRUE(count.Find("Free")->IsActiveInScene());
  EXPECT_FALSE(count.Find("Normal")->IsActiveInScene());
  EXPECT_EQ(m_model.mode.Get(), "freespin");
}

// The extra spins are made from the bundle as they are asked for; their sound starts as they open,
// not while the popup is still being made.
TEST_F(Slot37Test, TheExtraSpinsSoundAsTheyOpen) {
  m_model.extraFreeSpins.Set(5);
  PopupManager& popups = PopupManager::Instance();
  std::optional<bool> soundedBefore;
  popups.EventOpenPopup.Subscribe(this, [&](Popup&) { soundedBefore = IsPlaying("sfxFSstart"); });
  m_machine->StartRoutine(m_machine->OpenExtraPopup());
  ASSERT_TRUE(RunUntil([&] { return soundedBefore.has_value(); }, 5));
  EXPECT_FALSE(*soundedBefore);
  EXPECT_TRUE(IsPlaying("sfxFSstart"));
}

// None of the popups plays anything on its frame.
TEST_F(Slot37Test, ThePopupsStayAtRest) {
  EXPECT_THAT(BodyClipsWhileShowing(
                  ShowPopup<Slot37_freeSpinStartPopup>(Slot37::POPUP_FREESPIN, false, 10, 30.0f)),
              testing::Each(""));
  EXPECT_THAT(BodyClipsWhileShowing(ShowNewPopupWith<Slot37_FreeExtraSpinPopup>(
                  *m_machine, Slot37::POPUP_EXTRASPIN,
                  [](Slot37_FreeExtraSpinPopup& popup) { popup.Init(true, 5, 30.0f); })),
              testing::Each(""));
  for (const Coins won : {Coins{500}, Coins{0}}) {
    EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot37_FreeSpinResultPopup>(
                    Slot37::POPUP_FREESPIN_RESULT, won, Coins{100}, 30.0f)),
                testing::Each(""))
        << won;
  }
  EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot37_JackpotPopup>(Slot37::POPUP_JACKPOT,
                                                                   Coins{5000}, Coins{10}, 30.0f)),
              testing::Each(""));
}

// The jackpot popup leaves the Space key off: only its buttons and its timer close it.
TEST_F(Slot37Test, SpaceLeavesTheJackpotPopupOpen) {
  m_machine->StartRoutine(
      ShowPopup<Slot37_JackpotPopup>(Slot37::POPUP_JACKPOT, Coins{5000}, Coins{10}, 30.0f));
  RunFor(1);
  ASSERT_TRUE(PopupManager::Instance().GetPopup<Slot37_JackpotPopup>());
  Service<InputFeed>().PressKey(Key::Space);
  RunFor(0.05);
  Service<InputFeed>().ReleaseKey(Key::Space);
  RunFor(1);
  EXPECT_TRUE(PopupManager::Instance().GetPopup<Slot37_JackpotPopup>());
}

// The jackpot is written smaller above 900,000,000,000.
TEST_F(Slot37Test, TheJackpotShrinksForLongAmounts) {
  const Node& plate = *m_machine->GetNode().Find("Front/Jackpot");
  Node& screen = Node::Create("Screen");
  screen.SetActive(false);
  const Ref<SlotUI> ui = screen.Add<SlotUI>();
  ui->slot = m_machine;
  plate.Get<Slot37_JackpotCountSlotModule>()->OnInitSlotUI(*ui);
  const auto sizeAt = [&](Coins amount) {
    m_model.progs.Set(Progs{amount});
    RunFor(2);
    return plate.Find("Amount")->Get<Text>()->FontSize();
  };
  EXPECT_EQ(sizeAt(Slot37_JackpotCountSlotModule::kLongAmount), 30);
  EXPECT_EQ(sizeAt(Slot37_JackpotCountSlotModule::kLongAmount + 1), 28);
}

}  // namespace
}  // namespace lumora
