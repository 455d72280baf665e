#include "games/slot63/slot63.h"

#include <set>
#include <string>
#include <tuple>

#include "app/framework/scenes/vesk_scene.h"
#include "games/slot63/slot63_displays.h"
#include "games/slot63/slot63_popups.h"
#include "platform/render/world_text.h"
#include "platform/templates/component_registry.h"
#include "platform/ui/canvas.h"
#include "slot/app/screen/slot_ui.h"
#include "slot/engine/reels/reel.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

constexpr int N = Slot63::GOLDEN_NUGGET_SYMBOL_ID;
constexpr int W = Slot63::WILD_SYMBOL_ID;

std::string ExtrasOf(const std::vector<int>& values) {
  std::string text;
  for (const int value : values) text += (text.empty() ? "" : ",") + std::to_string(value);
  return text;
}

class Slot63Test : public GameTest {
 protected:
  Slot63Test() {
    Enter(63);
    // The symbols look for their machine in the running scene.
    m_machine->GetNode().SetParent(&Node::Create("Scene").Add<VeskScene>().GetNode());
  }

  ReelController& Reels() const { return *m_machine->reelController(); }
  Slot63& Machine() const { return *m_machine.As<Slot63>(); }
  bool IsShown(const std::string& path) const {
    return m_machine->GetNode().Find(path)->IsActiveSelf();
  }
  // What the cell shows: the held nugget over it, if any.
  const Slot63_NuggetSymbol* NuggetAt(int cell) const {
    const Symbol& symbol = Reels().GetReel(cell).GetSymbol(0, /*includeSticky=*/true);
    return symbol.GetNode().Get<Slot63_NuggetSymbol>().Get();
  }
  std::string AmountAt(int cell) const { return NuggetAt(cell)->m_PrizeTexts[0]->GetText(); }
  // Tests a respin run: the trigger's answer and the respin's.
  void Trigger(const Cells& board, const std::vector<int>& extras) {
    SpinTo(board, R"("respin": 1, "respin_main": 1, "extras": [)" + ExtrasOf(extras) + "]");
  }
};

// A nugget that lands shows the server's value for the total bet, and again for a new bet; the
// first respin spins only the empty cells and holds the nuggets with their boxes.
TEST_F(Slot63Test, NuggetsHoldTheirCellsWithTheirValues) {
  Cells board(15, 1);
  board[0] = board[3] = board[7] = N;
  const std::vector<int> extras{3, 0, 0, 7, 0, 0, 0, -2, 0, 0, 0, 0, 0, 0, 0};
  Trigger(board, extras);
  m_handler.Script(R"("syms": [256,1,1,256,1,1,1,256,1,1,1,1,1,1,2], "respin": 1,
                      "respin_main": 1, "extras": [3,0,0,7,0,0,0,-2,0,0,0,0,0,0,0])");
  RunToState(SlotState::EndResultState);
  // The total bet is the line bet, 10, on the one line.
  EXPECT_EQ(AmountAt(0), "30");
  EXPECT_EQ(AmountAt(3), "70");
  EXPECT_EQ(NuggetAt(7)->shownFace(), 3);  // The minor jackpot's face.
  for (int cell = 0; cell < 15; ++cell) {
    const bool held = cell == 0 || cell == 3 || cell == 7;
    EXPECT_EQ(IsShown("Stage/Board/Boxes/Frame" + std::to_string(cell)), held) << cell;
    EXPECT_EQ(Reels().GetReel(cell).IsStickySymbol(0), held) << cell;
  }

  std::vector<int> moved;
  Reels().onSpin.Subscribe(this, [&](int reel, Reel&) { moved.push_back(reel); });
  m_handler.Script(R"("syms": [256,1,1,256,1,1,1,256,1,1,1,1,1,1,2])");
  RunToState(SlotState::SpinState);
  RunToState(SlotState::EndResultState);
  EXPECT_THAT(moved, ElementsAre(1, 2, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14));
}

TEST_F(Slot63Test, ABetChangeRewritesTheNuggetsOnTheBoard) {
  Cells board(15, 1);
  board[2] = N;
  SpinTo(board, R"("extras": [0,0,3,0,0,0,0,0,0,0,0,0,0,0,0])");
  RunToState(SlotState::IdleState);
  EXPECT_EQ(AmountAt(2), "30");
  m_machine->SetBet(20);
  RunFor(0.5f);
  EXPECT_EQ(AmountAt(2), "60");
}

// A nugget whose entry the answer lacks shows no coins, and nothing breaks.
TEST_F(Slot63Test, ANuggetWithoutAnEntryShowsNothingToWin) {
  Cells board(15, 1);
  board[14] = N;
  SpinTo(board, R"("extras": [0,0,3])");
  RunToState(SlotState::IdleState);
  EXPECT_EQ(AmountAt(14), "0");
}

// A cell holds a 32-bit value: one beyond it would show one amount on the nugget and pay another,
// whether it comes as a number or as text, which the model reads as the same number.
class Slot63CellTest : public Slot63Test, public testing::WithParamInterface<std::string> {};

TEST_P(Slot63CellTest, AnAnswerWhoseCellNoNuggetCanHoldFails) {
  Cells board(15, 1);
  board[2] = N;
  m_handler.TakeLog();
  SpinTo(board, R"("extras": [0,0,)" + GetParam() + ",0,0,0,0,0,0,0,0,0,0,0,0]");
  RunFor(2);
  EXPECT_THAT(m_handler.TakeLog({"failure"}),
              ElementsAre("failure The result of the spin could not be read."));
}

INSTANTIATE_TEST_SUITE_P(Slot63, Slot63CellTest,
                         testing::Values("4294967298", R"("4294967298")", R"("-2147483649")"));

// The jackpot popup is locked for its first second: a timer that runs out sooner closes it as the
// lock ends, instead of being lost.
TEST_F(Slot63Test, AnEarlyTimerClosesTheJackpotPopupAfterItsLock) {
  bool closed = false;
  m_machine->StartRoutine(ShowPopupWith<Slot63_JackpotPopup>(
      "Slot63JackpotPopup", [this, &closed](Slot63_JackpotPopup& popup) {
        popup.Init(Slot63::JACKPOT_TYPE::MAJOR, 500, 0.5f,
                   {this, [&closed](AutoClosePopup::CloseType) { closed = true; }});
      }));
  RunFor(0.8f);
  EXPECT_FALSE(closed);
  RunFor(1.5f);
  EXPECT_TRUE(closed);
}

// The jackpot popup rises into place with an overshoot.
TEST_F(Slot63Test, TheJackpotPopupRisesWithAnOvershoot) {
  Ref<Slot63_JackpotPopup> shown;
  m_machine->StartRoutine(ShowPopupWith<Slot63_JackpotPopup>(
      "Slot63JackpotPopup", [&shown](Slot63_JackpotPopup& popup) {
        popup.Init(Slot63::JACKPOT_TYPE::MINOR, 500, 30);
        shown = &popup;
      }));
  ASSERT_TRUE(RunUntil([&] { return shown.Get() != nullptr; }));
  const float from = shown->GetNode().LocalPosition().y;
  ASSERT_EQ(from, 200);
  float lowest = from;
  for (int frame = 0; frame < 60; ++frame) {
    RunFor(0.02f);
    lowest = std::min(lowest, shown->GetNode().LocalPosition().y);
  }
  EXPECT_LT(lowest, 0);
  EXPECT_FLOAT_EQ(shown->GetNode().LocalPosition().y, 0);
}

// A decoy is any value of the table but the top jackpot's face.
TEST_F(Slot63Test, DecoysNeverShowTheTopFace) {
  std::set<int> drawn;
  for (int i = 0; i < 3000; ++i) drawn.insert(Slot63::GetRandomBetMultiply());
  EXPECT_EQ(drawn, (std::set<int>{-3, -2, -1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 20, 25}));
}

TEST(Slot63JackpotTest, NegativeEntriesPayTheirJackpots) {
  using enum Slot63::JACKPOT_TYPE;
  const std::pair<int, Slot63::JACKPOT_TYPE> cases[] = {
      {-3, MAJOR}, {-2, MINOR}, {-1, MINI}, {-4, MINI}, {-9, MINI}};
  for (const auto& [entry, jackpot] : cases) EXPECT_EQ(Slot63::JackpotOfEntry(entry), jackpot);
}

// The payout counts each nugget on from the server's respin win, and credits the total once.
TEST_F(Slot63Test, ThePayoutCountsEachNuggetOnAndCreditsOnce) {
  Cells board(15, 1);
  board[1] = board[5] = board[9] = N;
  const std::vector<int> extras{0, 2, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 0, 0};
  Trigger(board, extras);
  m_handler.Script(R"("syms": [1,256,1,1,1,256,1,1,1,256,1,1,1,1,2], "totwin": 20,
                      "extras": [0,2,0,0,0,3,0,0,0,1,0,0,0,0,0],
                      "pays": [{"line": -1, "pay": 60}])");
  RunToState(SlotState::EndResultState);
  m_handler.TakeLog();
  RunToState(SlotState::SpinState);
  RunToState(SlotState::IdleState);
  std::vector<std::string> log = m_handler.TakeLog({"win", "earn"});
  std::erase(log, "win 0");
  // The total bet is 10: 20 of the run, then 20, 30 and 10 for the nuggets.
  EXPECT_THAT(log, ElementsAre("win 40", "win 70", "win 80", "earn 80"));
}

// A stop during a paid cell jumps the win box to the running total and goes on at once.
TEST_F(Slot63Test, AStopDuringTheCountJumpsToTheTotal) {
  Cells board(15, 1);
  board[0] = board[1] = N;
  Trigger(board, {4, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  m_handler.Script(R"("syms": [256,256,1,1,1,1,1,1,1,1,1,1,1,1,2],
                      "extras": [4,6,0,0,0,0,0,0,0,0,0,0,0,0,0], "pays": [{"line": -1, "pay": 100}])");
  RunToState(SlotState::EndResultState);
  RunToState(SlotState::SpinState);
  RunToState(SlotState::ResultState);
  ASSERT_TRUE(RunUntil([&] { return NuggetAt(0)->symbol()->GetState() == SymbolState::ETC_1; }));
  m_handler.TakeLog();
  RunFor(0.2f);
  m_machine->StopSpin(true);
  RunFor(0.1f);
  // The first cell's 40 at once, and the second cell's count begins.
  EXPECT_THAT(m_handler.TakeLog({"win"}), ElementsAre("win 40 at once", "win 100"));
  RunToState(SlotState::IdleState);
  EXPECT_EQ(m_handler.TakeLog({"earn"}), std::vector<std::string>{"earn 100"});
}

// A stop during the win's count shows the win at once, and the win is still shown again after it.
TEST_F(Slot63Test, AWinCutShortIsStillReplayed) {
  Cells board(15, 1);
  board[0] = board[1] = board[2] = 4;
  SpinTo(board, R"("pays": [{"line": 0, "pos": 7, "pay": 20}])");
  RunToState(SlotState::ResultState);
  RunFor(0.1f);
  m_machine->StopSpin(true);
  RunToState(SlotState::IdleState);
  EXPECT_TRUE(RunUntil([&] { return CellsIn(SymbolState::HIT) == Cells{0, 1, 2}; }));
}

// The first empty cell of a respin stops after the first delay; with none, reel 0 does. A cell that
// a short list does not reach is not empty.
TEST_F(Slot63Test, TheFirstEmptyCellStopsFirst) {
  const float first = Reels().GetReelStopDelay(0);
  const float next = Reels().GetReelStopDelay(1);
  ASSERT_NE(first, next);
  Cells board(15, 1);
  board[0] = board[1] = board[2] = N;
  Trigger(board, {5, 5, 5});
  RunToState(SlotState::EndResultState);
  EXPECT_EQ(Reels().GetReelStopDelay(0), first);
  EXPECT_EQ(Reels().GetReelStopDelay(3), next);
}

// Outside respins the last reel waits only once two nuggets have landed before it.
TEST_F(Slot63Test, TheLastReelWaitsAfterTwoNuggets) {
  const std::pair<std::vector<int>, bool> cases[] = {
      {{0, 5}, true},
      {{3}, false},
      {{}, false},
  };
  for (const auto& [cells, waits] : cases) {
    Cells board(15, 1);
    for (const int cell : cells) board[cell] = N;
    bool shown = false;
    Reels().onSlowdownEnd.Subscribe(this, [&](int reel, Reel&) {
      if (reel == 13) shown = IsShown("Stage/Board/Wait");
    });
    SpinTo(board, R"("extras": [0,0,0,0,0,0,0,0,0,0,0,0,0,0,0])");
    RunToState(SlotState::IdleState);
    Reels().onSlowdownEnd.Unsubscribe(this);
    EXPECT_EQ(shown, waits) << cells.size();
  }
}

// Each nugget of a spin lands a note higher up to the last; a jackpot nugget has its own sound.
TEST_F(Slot63Test, NuggetsLandWithRisingSounds) {
  Cells board(15, 1);
  for (const int cell : {0, 1, 2, 3, 4, 5, 6, 7}) board[cell] = N;
  board[8] = W;
  SpinTo(board, R"("extras": [1,1,1,1,1,1,1,-1,0,0,0,0,0,0,0])");
  std::vector<int> heard;
  const SoundList& notes = m_machine->Sounds("NuggetWaitSFXList");
  Reels().onEnd.Subscribe(this, [&](int reel, Reel&) {
    if (reel > 8) return;
    int note = -1;
    for (int i = 0; i < static_cast<int>(notes.size()); ++i) {
      if (IsPlaying("NuggetWaitSFXList", i)) note = i;
    }
    if (reel == 7) note = IsPlaying("JackpotWaitSFX") ? 100 : note;
    if (reel == 8) note = IsPlaying("WildWaitSFX") ? 200 : note;
    heard.push_back(note);
  });
  RunToState(SlotState::IdleState);
  ASSERT_EQ(notes.size(), 6);
  EXPECT_THAT(heard, ElementsAre(0, 1, 2, 3, 4, 5, 5, 100, 200));
}

// A highlight over the mask: once or looping, and the won amount pulses with each loop.
TEST_F(Slot63Test, TheJackpotDisplayHighlightsAWonJackpot) {
  Node& ui = Node::Create("UI");
  Node::Create("Canvas", ui).Add<Canvas>();
  const Ref<SlotUI> slotUI = ui.Add<SlotUI>();
  slotUI->slot = m_machine;
  const Ref<Node> display = m_machine->GetNode().Find("Front/Jackpots");
  Slot63_JackpotHUD& hud = *display->Get<Slot63_JackpotHUD>();
  hud.OnInitSlotUI(*slotUI);
  const auto amountScale = [&](int tier) {
    return display->Find("Tier" + std::to_string(tier) + "/Amount")->LocalScale().x;
  };
  const auto isLit = [&](int tier) {
    return display->Find("Tier" + std::to_string(tier) + "/Won")->IsActiveSelf();
  };
  // The tiers drawn over the mask, which dims the rest of the display.
  const auto overMask = [&] {
    std::vector<int> over;
    for (int tier = 0; tier < 4; ++tier) {
      if (display->Find("Tier" + std::to_string(tier))->SiblingIndex() >
          display->Find("Mask")->SiblingIndex()) {
        over.push_back(tier);
      }
    }
    return over;
  };

  hud.SetJackpotState(1, /*bLoop=*/true);
  EXPECT_TRUE(IsShown("Front/Jackpots/Mask"));
  EXPECT_TRUE(isLit(1));
  EXPECT_FALSE(isLit(0));
  EXPECT_THAT(overMask(), ElementsAre(1));
  RunFor(0.17f);
  EXPECT_NEAR(amountScale(1), 0.9f, 0.02f);
  EXPECT_EQ(amountScale(0), 1);
  RunFor(2);  // The won mark's loop is half a second: the pulse begins again.
  EXPECT_LT(amountScale(1), 1);

  hud.SetJackpotState(0, /*bLoop=*/false);
  EXPECT_EQ(amountScale(1), 1);
  EXPECT_TRUE(isLit(0));
  EXPECT_THAT(overMask(), ElementsAre(0));
  hud.SetJackpotState(-1, true);
  EXPECT_FALSE(IsShown("Front/Jackpots/Mask"));
  EXPECT_FALSE(isLit(0));
  EXPECT_EQ(amountScale(0), 1);
}

// Coming back into a run, the held nuggets show with their values, and the first respin spins
// only the cells that the run left empty.
class Slot63ResumedRunTest : public GameTest {};

TEST_F(Slot63ResumedRunTest, TheFirstRespinHoldsTheCellsOfTheRun) {
  Enter(63, R"("respin": 1, "respin_main": 1, "extras": [2,0,0,0,5,0,0,0,0,0,0,0,0,0,1])");
  ASSERT_TRUE(RunUntil([&] { return m_machine->GetCurrentState() == SlotState::SpinState; }));
  ReelController& reels = *m_machine->reelController();
  for (int cell = 0; cell < 15; ++cell) {
    const bool held = cell == 0 || cell == 4 || cell == 14;
    EXPECT_EQ(reels.GetReel(cell).isSpin(), !held) << cell;
    if (!held) continue;
    const Symbol& shown = reels.GetReel(cell).GetSymbol(0, true);
    EXPECT_EQ(shown.ID(), N) << cell;
  }
  const auto amountAt = [&](int cell) {
    return reels.GetReel(cell)
        .GetSymbol(0, true)
        .GetNode()
        .Get<Slot63_NuggetSymbol>()
        ->m_PrizeTexts[0]
        ->GetText();
  };
  EXPECT_EQ(amountAt(4), "50");
  EXPECT_EQ(amountAt(14), "10");
}

// A template of the high-roller edition may name the machine by the edition's name.
TEST(Slot1063Test, TheEditionsMachineIsKnownByItsName) {
  const std::unique_ptr<Component> machine = MakeComponent("Slot1063");
  EXPECT_NE(dynamic_cast<Slot63*>(machine.get()), nullptr);
}

// Only a cell whose entry is 0 spins again: a short list leaves the cells that it does not reach.
TEST_F(Slot63ResumedRunTest, CellsWithoutAnEntryDoNotSpin) {
  Enter(63, R"("respin": 1, "respin_main": 1, "extras": [0,0,5])");
  ASSERT_TRUE(RunUntil([&] { return m_machine->GetCurrentState() == SlotState::SpinState; }));
  const ReelController& reels = *m_machine->reelController();
  for (int cell = 0; cell < 15; ++cell) EXPECT_EQ(reels.GetReel(cell).isSpin(), cell < 2) << cell;
}

// The cells that a run is resumed with, by any of the counts that resume respins, are held to the
// same: such an enter answer is refused, and the machine leaves. Outside a run the enter answer's
// cells are never shown, and do not matter.
class Slot63ResumedCellTest
    : public Slot63ResumedRunTest,
      public testing::WithParamInterface<std::tuple<std::string, std::string>> {};

TEST_P(Slot63ResumedCellTest, AnEnterAnswerWhoseCellNoNuggetCanHoldIsRefusedInARun) {
  const auto& [run, cell] = GetParam();
  m_handler.giveUpAnswer = JsonObject{{"kind", 63}};
  StartEntering(63, run + R"(, "extras": [0,0,)" + cell + "]");
  RunFor(2);
  const std::vector<std::string> log = m_handler.TakeLog();
  EXPECT_THAT(log, Contains("exit"));
  EXPECT_THAT(log, Not(Contains("request next")));
}

TEST_P(Slot63ResumedCellTest, OutsideARunTheEnterAnswersCellsDoNotMatter) {
  Enter(63, R"("extras": [0,0,)" + std::get<1>(GetParam()) + "]");
  EXPECT_EQ(m_machine->GetCurrentState(), SlotState::IdleState);
  EXPECT_THAT(m_handler.TakeLog(), Not(Contains("exit")));
}

INSTANTIATE_TEST_SUITE_P(
    Slot63, Slot63ResumedCellTest,
    testing::Combine(testing::Values(R"("respin": 1, "respin_main": 1)", R"("respin_main": 1)",
                                     R"("respin_freegame": 1)"),
                     testing::Values("4294967298", R"("4294967298")", R"("-2147483649")")));

// The jackpot's art stays still while it is shown; the respin popup plays its "respin" once.
TEST_F(Slot63Test, OnlyTheRespinPopupPlays) {
  EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot63_JackpotPopup>(
                  "Slot63JackpotPopup", Slot63::JACKPOT_TYPE::GRAND, Coins{5000}, 30.0f)),
              testing::Each(""));
  EXPECT_THAT(BodyClipsWhileShowing(ShowPopupWith<Slot63_RespinPopup>(
                  "Slot63RespinPopup", [](Slot63_RespinPopup& popup) { popup.InitPopup(30); })),
              testing::ElementsAre("respin", testing::AnyOf("respin", "")));
}

}  // namespace
}  // namespace lumora
