#include "games/slot59/slot59.h"

#include <fmt/format.h>

#include <set>
#include <vector>

#include "framework/popups/popup_manager.h"
#include "platform/ui/text.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

constexpr int S = 1024;  // The ice block, a scatter.

// A run under way whose meter has counted `counted` ice blocks, with `played` of 10 spins played.
std::string RunWithCount(int64_t counted, int played = 3) {
  return fmt::format(
      R"("freegame": 1, "freespin": 10, "freeindx": {}, "totwin": 250, "extras": [{}])", played,
      counted);
}

// A free spin of the run, its `index`th, with the count the server sends.
std::string FreeSpin(int index, int counted, int spins = 10) {
  return fmt::format(
      R"("freegame": 1, "freespin": {}, "freeindx": {}, "totwin": 250, "extras": [{}])", spins,
      index, counted);
}

class Slot59Test : public GameTest {
 protected:
  Slot59& Machine() const { return *m_machine.As<Slot59>(); }

  Ref<Node> Group(int k) const {
    return m_machine->GetNode().Find(fmt::format("Stage/Board/Meter/Group{}", k));
  }
  bool Shown(int k, std::string_view part) const {
    const Ref<Node> node = Group(k)->Find(part);
    return node && node->IsActiveSelf();
  }
  int LightsOn(int k) const {
    int on = 0;
    for (int light = 0; light < 4; ++light) {
      on += Shown(k, fmt::format("TopSmall/SmallAni{}", light)) ? 1 : 0;
    }
    return on;
  }
  bool SymbolsHidden(int reel) const {
    for (const SymbolInCell& each : VisibleSymbols(m_machine->reelController()->GetReel(reel))) {
      if (each.symbol->GetNode().IsActiveSelf()) return false;
    }
    return true;
  }
  bool ReelLightOn(int reel) const {
    return m_machine->GetNode()
        .Find(fmt::format("Stage/Board/Lights/Light{}", reel))
        ->IsActiveSelf();
  }
  void CloseResultPopup() {
    ASSERT_TRUE(RunUntil([] {
      return static_cast<bool>(PopupManager::Instance().GetPopup<Slot59_FreeSpinResult>());
    }));
    RunFor(1.1);
    PopupManager::Instance().GetPopup<Slot59_FreeSpinResult>()->Close();
  }
};

// Nine counted ice blocks: two full groups, whose reels 5 and 4 are wild under their big wilds,
// and the first light of the third group. The wild reels' symbols are hidden and the
// anticipation stays off.
TEST_F(Slot59Test, ReentryRebuildsTheMeterAndTheWildReelsFromTheCount) {
  Enter(59, RunWithCount(9));
  for (const int k : {0, 1}) {
    EXPECT_EQ(LightsOn(k), 4) << k;
    EXPECT_FALSE(Shown(k, "TopSmall")) << k;
    EXPECT_TRUE(Shown(k, "TopBigAni")) << k;
    EXPECT_TRUE(Shown(k, "BigWid")) << k;
  }
  EXPECT_TRUE(Shown(2, "TopSmall"));
  EXPECT_EQ(LightsOn(2), 1);
  EXPECT_FALSE(Shown(2, "BigWid"));
  EXPECT_EQ(Machine().verticalWildCount(), 2);
  EXPECT_TRUE(Machine().IsVerticalWild(4));
  EXPECT_TRUE(Machine().IsVerticalWild(3));
  EXPECT_FALSE(Machine().IsVerticalWild(2));
  EXPECT_TRUE(SymbolsHidden(4));
  EXPECT_TRUE(SymbolsHidden(3));
  EXPECT_FALSE(SymbolsHidden(2));
  const Ref<ReelAccEffect> anticipation =
      m_machine->GetNode().Find("Stage/Board/Reels")->Get<ReelAccEffect>();
  EXPECT_EQ(anticipation->accType, ReelAccEffect::ReelAccType::NONE);
  // The frozen reels stand still while the others turn.
  EXPECT_EQ(Machine().SpinningReels(), 0b00111u);
  for (int reel = 0; reel < 5; ++reel) {
    EXPECT_EQ(m_machine->reelController()->GetReel(reel).isSpin(), reel < 3) << reel;
  }
}

// A count beyond the meter fills it and no more, also one too large for an int; a missing one is
// none.
void ExpectAFullMeter(const Slot59& machine) {
  EXPECT_EQ(machine.verticalWildCount(), 5);
  EXPECT_EQ(machine.scatterCount(), 20);
  EXPECT_EQ(machine.SpinningReels(), 0u);
}

TEST_F(Slot59Test, ReentryBoundsTheCountByTheMeter) {
  Enter(59, RunWithCount(40));
  ExpectAFullMeter(Machine());
}

TEST_F(Slot59Test, ReentryFillsTheMeterForACountTooLargeForAnInt) {
  Enter(59, RunWithCount((int64_t{1} << 32) + 4));
  ExpectAFullMeter(Machine());
}

TEST_F(Slot59Test, ReentryWithoutACountStartsTheMeterEmpty) {
  Enter(59, R"("freegame": 1, "freespin": 10, "freeindx": 3, "extras": [])");
  EXPECT_EQ(Machine().scatterCount(), 0);
  EXPECT_EQ(Machine().SpinningReels(), 0b11111u);
}

// With 10 spins awarded and 3 played, the fourth, asked for on entering, leaves 6.
TEST_F(Slot59Test, TheTitleShowsTheSpinsLeft) {
  Enter(59, RunWithCount(0));
  const Ref<Text> left = m_machine->GetNode().Find("Front/GamesLeft/Cnt")->Get<Text>();
  EXPECT_EQ(left->GetText(), "6");
  EXPECT_TRUE(m_machine->GetNode().Find("Front/GamesLeft")->IsActiveSelf());
  EXPECT_FALSE(m_machine->GetNode().Find("Front/Summit")->IsActiveSelf());
}

// The fourth ice block of a group earns its reel, which turns wild only once the whole result has
// been counted; a scatter already under a big wild is never counted again.
TEST_F(Slot59Test, AFullGroupFreezesItsReelAfterTheWholeResultIsCounted) {
  Enter(59, RunWithCount(3));
  // Ice blocks on reel 5 (top) and reel 2 (middle).
  m_handler.AnswerWaiting(
      FreeSpin(4, 5) +
      fmt::format(R"(, "syms": [1, 2, 4, 8, {}, 2, {}, 8, 16, 32, 4, 8, 16, 32, 64])", S, S));
  RunToState(SlotState::ResultState);
  RunFor(1.3);  // The first one counted: the group is full, its reel not yet wild.
  EXPECT_EQ(Machine().scatterCount(), 4);
  EXPECT_EQ(LightsOn(0), 4);
  EXPECT_FALSE(Machine().IsVerticalWild(4));

  // The next spin starts by itself: one more ice block, on reel 3.
  m_handler.Script(
      FreeSpin(5, 6) +
      fmt::format(R"(, "syms": [1, 2, {}, 8, 16, 2, 4, 8, 16, 32, 4, 8, 16, 32, 64])", S));
  RunToState(SlotState::SpinState);
  EXPECT_EQ(Machine().scatterCount(), 5);
  EXPECT_TRUE(Machine().IsVerticalWild(4));
  EXPECT_TRUE(Shown(0, "BigWid"));
  EXPECT_TRUE(SymbolsHidden(4));

  // The hidden ice block of reel 5, scanned first, is passed over for the new one.
  RunToState(SlotState::ResultState);
  RunFor(0.5);
  EXPECT_EQ(m_machine->reelController()->GetReel(2).GetSymbol(2).GetState(), SymbolState::ETC_2);
  EXPECT_EQ(m_machine->reelController()->GetReel(4).GetSymbol(2).GetState(), SymbolState::NORMAL);
  RunFor(1);
  EXPECT_EQ(Machine().scatterCount(), 6);
}

// A count that the meter has already reached lights nothing.
TEST_F(Slot59Test, ACountAlreadyReachedLightsNothing) {
  Enter(59, RunWithCount(2));
  m_handler.AnswerWaiting(
      FreeSpin(4, 2) +
      fmt::format(R"(, "syms": [{}, 2, 4, 8, 16, 2, 4, 8, 16, 32, 4, 8, 16, 32, 64])", S));
  RunToState(SlotState::ResultState);
  RunToState(SlotState::SpinState);  // The next spin.
  EXPECT_EQ(Machine().scatterCount(), 2);
  EXPECT_EQ(LightsOn(0), 2);
}

// The last spin of the run: the result popup empties the meter and thaws the reels, and the meter
// is not taken up again after it, so the base game spins every reel: counting that result's ice
// blocks again would freeze reel 5 in the base game.
TEST_F(Slot59Test, TheMeterIsNotCountedAgainAfterTheRunEnds) {
  Enter(59, RunWithCount(3, /*played=*/9));
  m_handler.AnswerWaiting(
      FreeSpin(10, 4) +
      fmt::format(R"(, "syms": [1, 2, 4, 8, {}, 2, 4, 8, 16, 32, 4, 8, 16, 32, 64])", S));
  RunToState(SlotState::ResultState);
  CloseResultPopup();
  RunToState(SlotState::IdleState);
  EXPECT_EQ(Machine().scatterCount(), 0);
  EXPECT_EQ(Machine().verticalWildCount(), 0);
  for (int reel = 0; reel < 5; ++reel) EXPECT_FALSE(Machine().IsVerticalWild(reel)) << reel;
  EXPECT_EQ(Machine().SpinningReels(), 0b11111u);
  EXPECT_FALSE(Shown(0, "BigWid"));
  EXPECT_EQ(LightsOn(0), 0);
  EXPECT_FALSE(SymbolsHidden(4));
  const Ref<ReelAccEffect> anticipation =
      m_machine->GetNode().Find("Stage/Board/Reels")->Get<ReelAccEffect>();
  EXPECT_EQ(anticipation->accType, ReelAccEffect::ReelAccType::GENERAL);
}

// A wild reel's cells are taken off the hit list, the result's own.
TEST_F(Slot59Test, AWildReelsHitsAreTakenOffTheList) {
  Enter(59, RunWithCount(4));
  ASSERT_TRUE(Machine().IsVerticalWild(4));
  // The middle row pays across all five reels.
  m_handler.AnswerWaiting(FreeSpin(4, 4) +
                          R"(, "syms": [1, 2, 4, 8, 16, 2, 2, 2, 2, 2, 4, 8, 16, 32, 64],)"
                          R"( "pays": [{"line": 1, "pay": 100, "pos": 992}])");
  RunToState(SlotState::ResultState);
  RunFor(0.2);
  ASSERT_TRUE(m_model.spinResult);
  EXPECT_TRUE(m_model.spinResult->hitReelIndexListExceptNotExistLine[4].empty());
  EXPECT_EQ(m_model.spinResult->hitReelIndexListExceptNotExistLine[3].size(), 1u);
  EXPECT_EQ(CellsIn(SymbolState::HIT), (Cells{5, 6, 7, 8}));
}

// Behind the reels: lit for a scatter on reels 1 to 3; out when reel 4 stops with at most one so
// far, or reel 5 with at most two.
TEST_F(Slot59Test, TheReelLightsFollowTheScattersWhileATriggerIsPossible) {
  Enter(59);
  SpinTo({S, 2, 4, 8, 16, 2, S, 8, 16, 32, 4, 8, 16, 32, 64});
  RunToState(SlotState::ResultState);
  for (int reel = 0; reel < 5; ++reel) EXPECT_FALSE(ReelLightOn(reel)) << reel;  // Out at reel 4.

  SpinTo({S, 2, 4, S, 16, 2, S, 8, 16, 32, 4, 8, 16, 32, 64});
  RunToState(SlotState::ResultState);
  EXPECT_TRUE(ReelLightOn(0));
  EXPECT_TRUE(ReelLightOn(1));
  EXPECT_TRUE(ReelLightOn(3));
  EXPECT_FALSE(ReelLightOn(4));
}

// The placeholder never shows, on entering nor after a spin.
TEST_F(Slot59Test, ThePlaceholderNeverShows) {
  Enter(59);
  const auto shows = [this] {
    for (const Ref<Reel>& reel : m_machine->reelController()->Reels()) {
      for (int i = 0; i < reel->SymbolListCount(); ++i) {
        if (reel->GetSymbolIncludeExtraSymbols(i).ID() == Slot59::kMysteryId) return true;
      }
    }
    return false;
  };
  EXPECT_FALSE(shows());
  for (int spin = 0; spin < 5; ++spin) {
    SpinTo({1, 2, 4, 8, 16, 2, 4, 8, 16, 32, 4, 8, 16, 32, 64});
    RunFor(0.3);
    EXPECT_FALSE(shows());
    RunToState(SlotState::IdleState);
    EXPECT_FALSE(shows());
  }
}

// Both popups play their "win" once and then hold still: nothing loops on their bodies after it.
TEST_F(Slot59Test, ThePopupsPlayTheirWinOnce) {
  Enter(59);
  EXPECT_THAT(
      BodyClipsWhileShowing(ShowNewPopup<Slot59_FreeSpinPopup>(*m_machine, "FreeSpinPopup", 30.0f)),
      testing::ElementsAre("win", "win"));
  EXPECT_THAT(BodyClipsWhileShowing(ShowNewPopup<Slot59_FreeSpinResult>(
                  *m_machine, "FreeSpinResult", Coins{500}, Coins{100}, 30.0f)),
              testing::ElementsAre("win", "win"));
}

// The strips' handler, which the spin calls with the strip it has made for a result.
struct StripsOf : Slot59 {
  static ReelStrips Rewrite(Slot59& machine, ReelStrips strip) {
    return (machine.*&StripsOf::OnSpinHandler)(0, std::move(strip));
  }
};

// Each placeholder of a strip, the result's rows too, draws one of the eight for itself, as its id
// and its origin; what the entry holds for its symbol stays.
TEST_F(Slot59Test, EachPlaceholderOfAStripDrawsOneOfTheEightAndKeepsItsValue) {
  Enter(59);
  constexpr int kValue = 7;
  const std::vector<ReelStripsSymbolInfo> entries(64,
                                                  {Slot59::kMysteryId, Slot59::kMysteryId, kValue});
  const ReelStrips strip = StripsOf::Rewrite(Machine(), ReelStrips(0, 0, entries));
  std::set<int> drawn;
  for (int i = 0; i < strip.length(); ++i) {
    const ReelStripsSymbolInfo entry = strip.GetInfo(i);
    EXPECT_THAT(Slot59::kMysteryDraws, testing::Contains(entry.id)) << i;
    EXPECT_EQ(entry.originID, entry.id) << i;
    EXPECT_EQ(entry.value, kValue) << i;
    drawn.insert(entry.id);
  }
  EXPECT_GT(drawn.size(), 1u) << "each entry draws for itself";
}

}  // namespace
}  // namespace lumora
