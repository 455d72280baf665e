#include "games/slot69/slot69.h"

#include <algorithm>
#include <string>
#include <vector>

#include "framework/popups/popup_manager.h"
#include "platform/animation/skeleton.h"
#include "platform/render/sprite.h"
#include "platform/scene/clock.h"
#include "platform/ui/text.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

constexpr int S = Slot69::SCATTER_SYMBOL_ID;
constexpr int W10 = Slot69::TEN_MULTIWILD_SYMBOL_ID;
constexpr int W5 = Slot69::FIVE_MULTIWILD_SYMBOL_ID;
constexpr int W2 = 0x800;
constexpr int W = 0x400;
constexpr int H = 256;  // A high symbol.

// A pay on the middle row over the first `reels` reels.
std::string MiddleRowPay(int reels) {
  int mask = 0;
  for (int reel = 0; reel < reels; ++reel) mask |= 1 << (5 + reel);
  return R"("pays": [{"line": 1, "pay": 300, "pos": )" + std::to_string(mask) + "}]";
}

class Slot69Test : public GameTest {
 protected:
  Slot69Test() { Enter(69); }
  Slot69& Machine() { return *m_machine.As<Slot69>(); }
  Ref<Node> Find(const std::string& path) const { return m_machine->GetNode().Find(path); }
  Reel& ReelAt(int reel) const { return m_machine->reelController()->GetReel(reel); }
  SymbolState StateAt(int reel, int row) const { return ReelAt(reel).GetSymbol(row).GetState(); }
  // Notes the states of each reel's symbols as it lands and as it rests, after the game has seen
  // to them. The reel then gives its symbols the looks of its rest, so the state alone would not
  // tell.
  void NoteLandings() {
    const auto note = [this](int reel, Reel& landed) {
      for (int row = 0; row < landed.activeSymbolCount(); ++row) {
        const Symbol& symbol = landed.GetSymbol(row);
        m_noted.push_back({reel, symbol.ID(), symbol.GetState()});
      }
    };
    m_machine->reelController()->onSlowdownEnd.Subscribe(m_machine.Get(), note);
    m_machine->reelController()->onEnd.Subscribe(m_machine.Get(), note);
  }
  bool WasGiven(int reel, int id, SymbolState state) const {
    return std::ranges::any_of(
        m_noted, [&](const Noted& n) { return n.reel == reel && n.id == id && n.state == state; });
  }

  struct Noted {
    int reel, id;
    SymbolState state;
  };
  std::vector<Noted> m_noted;
  // Runs until that reel has come to rest.
  // Runs until that reel, which is turning or about to, has come to rest.
  void LandReel(int reel) {
    ASSERT_TRUE(RunUntil([&] { return ReelAt(reel).isSpin(); }));
    ASSERT_TRUE(RunUntil([&] { return !ReelAt(reel).isSpin(); }));
  }
  // Runs until that reel has landed, before it settles.
  void ReachLanding(int reel) {
    ASSERT_TRUE(
        RunUntil([&] { return ReelAt(reel).spin()->currentState() == SpinState::EndState; }));
  }
};

TEST(Slot69Rules, AnIdIsWithinAMaskWithoutABitOutsideIt) {
  EXPECT_TRUE(Slot69::IsWithin(W10, Slot69::ALL_MULTIWILD_SYMBOL_ID));
  EXPECT_TRUE(Slot69::IsWithin(W2 | W5, Slot69::ALL_MULTIWILD_SYMBOL_ID));
  EXPECT_FALSE(Slot69::IsWithin(W, Slot69::ALL_MULTIWILD_SYMBOL_ID));
  EXPECT_TRUE(Slot69::IsWithin(W, Slot69::ALL_WILD_SYMBOL_ID));
  EXPECT_FALSE(Slot69::IsWithin(S, Slot69::ALL_WILD_SYMBOL_ID));
  EXPECT_TRUE(Slot69::IsWithin(0, Slot69::ALL_HIGH_SYMBOL_ID)) << "0 is within every mask";
  EXPECT_TRUE(Slot69::IsHighOrWild(128));
  EXPECT_FALSE(Slot69::IsHighOrWild(64));
}

// The template carries every sound record of the machine, the two that no step of its own plays
// among them.
TEST_F(Slot69Test, TheTemplateCarriesEverySoundRecord) {
  for (const char* name : {"FreeStartSFX", "FreeEndSFX", "TenMultiWildSFX", "FiveMultiWildSFX",
                           "LowMultiWildSFX", "RandomFeatureSFX", "JackpotPopupSFX"}) {
    EXPECT_TRUE(m_machine->sounds.Has(name)) << name;
  }
}

// The x10 wild on reel 3 after high symbols or wilds on reels 1 and 2 holds reel 4 back under its
// glow; a line that goes on holds reel 5 too. The x5 wild holds nothing.
TEST_F(Slot69Test, TheCrownLineHoldsTheNextReelsBack) {
  const struct {
    const char* name;
    std::vector<int> middle;
    int payReels;
    bool holds3, holds4;
  } cases[] = {
      {"x10 on reel 3", {H, W, W10, 4, 16}, 3, true, false},
      {"on to reel 4", {128, H, W10, H, 16}, 4, true, true},
      {"x5 on reel 3", {H, H, W5, 4, 16}, 3, false, false},
      {"a low symbol on reel 2", {H, 4, W10, 4, 16}, 3, false, false},
  };
  for (const auto& [name, middle, payReels, holds3, holds4] : cases) {
    SCOPED_TRACE(name);
    std::vector<int> board = {1, 2, 4, 8, 16};
    board.insert(board.end(), middle.begin(), middle.end());
    board.insert(board.end(), {2, 4, 8, 16, 1});
    SpinTo(board, MiddleRowPay(payReels));
    LandReel(2);
    const double reel2Landed = Clock::Time();
    EXPECT_EQ(Find("Stage/Board/Hold3")->IsActiveSelf(), holds3);
    LandReel(3);
    const double reel3Landed = Clock::Time();
    EXPECT_EQ(reel3Landed - reel2Landed >= Slot69::kTeaseSeconds, holds3);
    EXPECT_FALSE(Find("Stage/Board/Hold3")->IsActiveSelf());
    EXPECT_EQ(Find("Stage/Board/Hold4")->IsActiveSelf(), holds4);
    LandReel(4);
    EXPECT_EQ(Clock::Time() - reel3Landed >= Slot69::kTeaseSeconds, holds4);
    RunToState(SlotState::IdleState);
    EXPECT_FALSE(Find("Stage/Board/Hold4")->IsActiveSelf());
  }
}

// With no pay on a cell, the multiplier wilds of the first two reels light and sound as they land;
// those further on stay as they are. The plain wild is no multiplier.
TEST_F(Slot69Test, WithoutPaysOnlyTheFirstTwoReelsLightTheirMultiplierWilds) {
  SpinTo({W2, 1, W10, 2, W5, W, 2, 4, 8, 16, 1, 2, 4, 8, 16});
  NoteLandings();
  ReachLanding(0);
  Step(1);
  EXPECT_TRUE(IsPlaying("LowMultiWildSFX"));
  RunToState(SlotState::IdleState);
  EXPECT_TRUE(WasGiven(0, W2, SymbolState::ETC_1));
  EXPECT_FALSE(WasGiven(0, W, SymbolState::ETC_1)) << "the plain wild";
  EXPECT_FALSE(WasGiven(2, W10, SymbolState::ETC_1));
  EXPECT_FALSE(WasGiven(4, W5, SymbolState::ETC_1));
  EXPECT_FALSE(Find("Stage/Board/Flare")->IsActiveSelf()) << "no x10 wild lit";
}

// A multiplier wild that lights as its reel lands keeps its lit look and state through the
// landing look that the reel gives its symbols at that moment, and shows it as the reel rests.
TEST_F(Slot69Test, ALitMultiplierWildStaysLitThroughItsReelsLanding) {
  SpinTo({W2, 1, W10, 2, W5, 4, 2, 4, 8, 16, 1, 2, 4, 8, 16});
  ReachLanding(0);
  const Symbol& wild = ReelAt(0).GetSymbol(2);
  ASSERT_EQ(wild.ID(), W2);
  EXPECT_EQ(wild.GetState(), SymbolState::ETC_1) << "not the landing look";
  EXPECT_FALSE(wild.GetNode().Find("Landing")->IsActiveSelf());
  EXPECT_EQ(StateAt(0, 1), SymbolState::APPEAR) << "the others land as ever";
  LandReel(0);
  const Ref<Node> look = wild.GetNode().Find("Motion");
  ASSERT_TRUE(look);
  EXPECT_TRUE(look->IsActiveSelf());
  EXPECT_EQ(look->Get<Skeleton>()->Current()->Name(), "tease");
  EXPECT_FALSE(wild.ContainOverwriteState(SymbolState::APPEAR)) << "for that landing only";
  RunToState(SlotState::IdleState);
}

// With pays, the multiplier wilds in them light on any reel, the x10 wild with its flare.
TEST_F(Slot69Test, AMultiplierWildInAPayLightsOnAnyReel) {
  SpinTo({1, 2, 4, 8, 16, H, H, W10, 4, 16, 2, 4, 8, 16, 1}, MiddleRowPay(3));
  NoteLandings();
  ReachLanding(2);
  Step(1);
  EXPECT_TRUE(WasGiven(2, W10, SymbolState::ETC_1));
  EXPECT_TRUE(IsPlaying("TenMultiWildSFX"));
  EXPECT_TRUE(Find("Stage/Board/Flare")->IsActiveSelf());
  RunToState(SlotState::IdleState);
}

// Comets on reels 2 and 3 wait; when reel 4 shows none both are taken back, and NORMAL comes
// before the wait could turn into its loop. A run on to reel 4 loops.
TEST_F(Slot69Test, ABrokenRunOfCometsIsTakenBack) {
  SpinTo({1, S, 2, 4, 8, 16, 1, S, 4, 8, 2, 4, 8, 16, 1});
  LandReel(3);
  EXPECT_EQ(StateAt(1, 2), SymbolState::ETC_3);
  EXPECT_EQ(StateAt(2, 1), SymbolState::ETC_3);
  RunFor(0.65f);
  EXPECT_EQ(StateAt(1, 2), SymbolState::NORMAL);
  EXPECT_EQ(StateAt(2, 1), SymbolState::NORMAL);
  RunFor(1.5f);
  EXPECT_EQ(StateAt(1, 2), SymbolState::NORMAL) << "never the loop";
  RunToState(SlotState::IdleState);

  // A comet on reel 2 alone is taken back as reel 3 lands without one.
  SpinTo({1, S, 2, 4, 8, 16, 1, 2, 4, 8, 2, 4, 8, 16, 1});
  LandReel(2);
  EXPECT_EQ(StateAt(1, 2), SymbolState::ETC_3);
  RunFor(0.65f);
  EXPECT_EQ(StateAt(1, 2), SymbolState::NORMAL);
  RunFor(1.5f);
  EXPECT_EQ(StateAt(1, 2), SymbolState::NORMAL) << "never the loop";
  RunToState(SlotState::IdleState);

  SpinTo({1, S, 2, 4, 8, 16, 1, S, 4, 8, 2, 4, 8, S, 1}, R"("freespin": 0)");
  NoteLandings();
  LandReel(3);
  EXPECT_TRUE(WasGiven(3, S, SymbolState::ETC_1));
  RunFor(1.4f);
  EXPECT_EQ(StateAt(3, 0), SymbolState::ETC_2);
  EXPECT_EQ(StateAt(1, 2), SymbolState::ETC_2);
  RunToState(SlotState::IdleState);
}

// A comet on reel 3 without one on reel 2 never counts, so nothing waits and nothing is taken back.
TEST_F(Slot69Test, ACometOnReelThreeAloneNeverWaits) {
  SpinTo({1, 2, 2, 4, 8, 16, 1, S, 4, 8, 2, 4, 8, 16, 1});
  EXPECT_FALSE(Machine().scatterChain()[2]);
  LandReel(4);
  EXPECT_NE(StateAt(2, 1), SymbolState::ETC_1);
  EXPECT_NE(StateAt(2, 1), SymbolState::ETC_3);
  RunToState(SlotState::IdleState);
}

// After a forced stop the reels settle together, and the end of the spin takes the comets back.
TEST_F(Slot69Test, AForcedStopTakesABrokenRunBackAtTheEndOfTheSpin) {
  SpinTo({1, S, 2, 4, 8, 16, 1, S, 4, 8, 2, 4, 8, 16, 1});
  RunFor(0.1f);
  m_machine->StopSpin(true);
  ASSERT_TRUE(RunUntil([&] { return m_machine->GetCurrentState() == SlotState::EndSpinState; }));
  Step(1);
  EXPECT_EQ(StateAt(1, 2), SymbolState::ETC_3);
  EXPECT_EQ(StateAt(2, 1), SymbolState::ETC_3);
  RunFor(0.7f);
  EXPECT_EQ(StateAt(2, 1), SymbolState::NORMAL);
  RunToState(SlotState::IdleState);
}

// The rim turns to the free-spin look a second after the change, and another mode leaves it.
TEST_F(Slot69Test, TheReelRimFadesWithTheMode) {
  const Ref<Sprite> normal = Find("Stage/Board/Rims/Normal")->Get<Sprite>();
  const Ref<Sprite> free = Find("Stage/Board/Rims/Free")->Get<Sprite>();
  Slot69_ReelBg& rims = *Find("Stage/Board/Rims")->Get<Slot69_ReelBg>();
  EXPECT_FLOAT_EQ(normal->color.a, 1);
  EXPECT_FLOAT_EQ(free->color.a, 0);
  rims.SetReelBg("freespin");
  RunFor(0.9f);
  EXPECT_FLOAT_EQ(free->color.a, 0);
  RunFor(1.2f);
  EXPECT_FLOAT_EQ(free->color.a, 1);
  EXPECT_FLOAT_EQ(normal->color.a, 0);
  rims.SetReelBg("respin");
  RunFor(2.5f);
  EXPECT_FLOAT_EQ(free->color.a, 1);
  EXPECT_FLOAT_EQ(normal->color.a, 0);
}

// The total: the amount counts from 0 and fades in, the close button pops in 2.25 s after the
// opening, and a close fades the popup for a second before its one report.
TEST_F(Slot69Test, TheTotalClosesOnceAfterItsFade) {
  int closes = 0;
  const AutoClosePopup::CloseCallback counted(this, [&](AutoClosePopup::CloseType) { ++closes; });
  int showings = 0;
  for (const Coins total : {Coins{0}, Coins{4500}}) {
    SCOPED_TRACE(total);
    const RoutineHandle showing = m_machine->StartRoutine(ShowPopup<Slot69_TotalPopup>(
        Slot69::SLOT_TOTAL_POPUP_ID, total, Coins{10}, 30.0f, counted));
    Step(2);
    Popup& popup = *PopupManager::Instance().GetPopup(0);
    const Ref<Node> close = popup.GetNode().Find("Body/Panel/Buttons/Collect");
    RunFor(2.2f);
    EXPECT_FALSE(close->IsActiveSelf());
    RunFor(0.1f);
    EXPECT_TRUE(close->IsActiveSelf());
    EXPECT_EQ(popup.GetNode().Find("Body/Panel/Win/Coins")->Get<Text>()->GetText(),
              total == 0 ? "0" : "4,500");
    Click(close);
    Click(close);
    RunFor(0.9f);
    EXPECT_TRUE(showing.IsRunning());
    EXPECT_EQ(closes, showings) << "not reported during the fade";
    RunFor(0.2f);
    EXPECT_FALSE(showing.IsRunning());
    EXPECT_EQ(closes, ++showings);
  }
  EXPECT_EQ(closes, 2);
}

// On the spin that starts the run, the pays replay behind the big-win popup and no longer once it
// has closed: the run's popup then opens over resting symbols.
TEST_F(Slot69Test, TheReplayEndsWithTheBigWinPopupAlsoWhereTheRunStarts) {
  RunToState(SlotState::IdleState);
  std::vector<int> board = {1, S, 4, S, 16, H, H, H, H, H, 2, 4, S, 16, 1};
  m_handler.TakeLog();
  SpinTo(board, R"("freegame": 1, "freespin": 3, "freeindx": 0,
                   "pays": [{"line": 1, "pay": 50000000, "pos": 992}])");
  const auto logs = [this](std::string_view line) {
    return std::ranges::count(m_handler.TakeLog({"popup"}), std::string(line)) > 0;
  };
  ASSERT_TRUE(RunUntil([&] { return logs("popup big win 50000000"); }, 15));
  ASSERT_TRUE(RunUntil([&] { return logs("popup closed"); }, 40));
  ASSERT_TRUE(RunUntil(
      [] { return bool(PopupManager::Instance().GetPopup<Slot69_FreespinsPopup>()); }, 15));
  for (int i = 0; i < 6; ++i) {
    RunFor(0.5);
    EXPECT_TRUE(CellsIn(SymbolState::HIT).empty()) << "at " << 0.5 * (i + 1) << " s";
  }
}

// A jackpot spin right after a big win is not weighed as a big win: no big-win popup stands in for
// its win display, so the box counts its line win.
TEST_F(Slot69Test, AJackpotRightAfterABigWinShowsItsLineWin) {
  RunToState(SlotState::IdleState);
  SpinTo({1, 2, 4, 8, 16, H, H, H, H, H, 2, 4, 8, 16, 1},
         R"("pays": [{"line": 1, "pay": 50000000, "pos": 992}])");
  ASSERT_TRUE(RunUntil(
      [&] { return std::ranges::count(m_handler.TakeLog({"popup"}), "popup big win 50000000"); },
      15));
  RunToState(SlotState::IdleState);
  m_handler.TakeLog();
  SpinTo({1, 2, 4, 8, 16, H, H, H, 4, 1, 2, 4, 8, 16, 1},
         R"("jackpot": 1, "pays": [{"line": 1, "pay": 300, "pos": 224},
                                   {"line": -1, "pay": 2000, "jackpot": 1}])");
  RunToState(SlotState::IdleState);
  const std::vector<std::string> log = m_handler.TakeLog({"win", "popup"});
  EXPECT_EQ(std::ranges::count(log, "popup jackpot 2000"), 1) << testing::PrintToString(log);
  EXPECT_EQ(std::ranges::count(log, "popup big win 300"), 0);
  EXPECT_EQ(std::ranges::count(log, "win 300"), 1) << testing::PrintToString(log);
}

// Entered in free spins: no intro, no music held back for it, and the free-spin rim.
class Slot69ReentryTest : public GameTest {
 protected:
  Slot69ReentryTest() {
    Enter(69, R"("freegame": 1, "freespin": 8, "freeindx": 3, "totwin": 250)");
  }
};

TEST_F(Slot69ReentryTest, EnteringFreeSpinsSkipsTheIntro) {
  EXPECT_FALSE(m_machine.As<Slot69>()->isIntroPending());
  EXPECT_EQ(m_model.mode.Get(), "freespin");
  const Ref<Sprite> free = m_machine->GetNode().Find("Stage/Board/Rims/Free")->Get<Sprite>();
  EXPECT_TRUE(RunUntil([&] { return free->color.a >= 1; }, 3));
  EXPECT_FLOAT_EQ(free->color.a, 1);
}

// Each popup's skeleton runs its appear sequence ("intro" in its template) and loops "loop" once
// its appear time is over.
TEST_F(Slot69Test, ThePopupsAppearAndThenLoop) {
  EXPECT_THAT(BodyClipsWhileShowing(
                  ShowPopup<Slot69_FreespinsPopup>(Slot69::SLOT_FREESPIN_POPUP_ID, 30.0f)),
              testing::ElementsAre("intro", "loop"));
  EXPECT_THAT(
      BodyClipsWhileShowing(ShowPopup<Slot69_ExtraPopup>(Slot69::SLOT_EXTRA_POPUP_ID, 28.0f)),
      testing::ElementsAre("intro", "loop"));
  EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot69_TotalPopup>(Slot69::SLOT_TOTAL_POPUP_ID,
                                                                 Coins{4500}, Coins{10}, 30.0f)),
              testing::ElementsAre("intro", "loop"));
}

}  // namespace
}  // namespace lumora
