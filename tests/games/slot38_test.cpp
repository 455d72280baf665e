#include "games/slot38/slot38.h"

#include <set>

#include "framework/popups/popup_manager.h"
#include "framework/sound/sound_manager.h"
#include "games/slot38/slot38_popups.h"
#include "games/slot38/slot38_vertical_spin.h"
#include "platform/audio/sound_player.h"
#include "platform/ui/text.h"
#include "slot/engine/reels/reel.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using Spin = Slot38_VerticalSpin;

constexpr int S = Slot38::SCATTER_SYMBOL_INDEX;
constexpr int B = Slot38::BONUS_SYMBOL_INDEX;
constexpr int kMiddleRow = 1;

class Slot38Test : public GameTest {
 protected:
  Slot38Test() { Enter(38); }

  Slot38& Game() const { return static_cast<Slot38&>(*m_machine); }
  Reel& ReelAt(int reel) const { return m_machine->reelController()->GetReel(reel); }
  Spin& SpinOf(int reel) const { return static_cast<Spin&>(*ReelAt(reel).spin()); }
  void Play(Routine routine) {
    RoutineHandle handle = m_machine->StartRoutine(std::move(routine));
    ASSERT_TRUE(RunUntil([&] { return !handle.IsRunning(); }));
  }
  std::vector<std::string> ReelTotals() const {
    std::vector<std::string> totals;
    for (int reel = 0; reel < Slot38::kReels; ++reel) {
      const Ref<Node> total =
          m_machine->GetNode().Find("Front/ReelTotals/Total" + std::to_string(reel));
      totals.push_back(total->Get<Text>()->GetText());
    }
    return totals;
  }
};

// However the reel stood, and whatever came before, a bonus reel stops with the value's symbol in
// its middle row, which is what the game counts. A value that the reel's row lacks comes in where
// the row's first column is; the reel keeps its strip for the next stop.
TEST_F(Slot38Test, ABonusReelStopsOnTheValueItCounts) {
  const std::pair<int, std::vector<int>> cases[] = {
      {0, {10, 100, -2, 70, 50, 30, -1, 20, 40, -2, 10}},
      {1, {30, 100, -2, 20, -1, 10}},
      {2, {2000, 300, 500, -2, 70, 200, 100, 300}},
      {4, {-1, 2000, 30, -2, 1000, -1, 200, 500, 400, 300}},
  };
  for (const auto& [reel, values] : cases) {
    SCOPED_TRACE(reel);
    Play(SpinOf(reel).RewindBonusReel({1, 2, 4}));
    for (const int value : values) {
      Play(SpinOf(reel).BonusReelSlowdown(value));
      EXPECT_EQ(ReelAt(reel).GetSymbol(kMiddleRow).ID(), 2048 + std::abs(value)) << value;
    }
    Play(SpinOf(reel).RewindOriginReel());
    EXPECT_EQ(ReelAt(reel).GetSymbol(2).ID(), 1);
    EXPECT_EQ(ReelAt(reel).GetSymbol(1).ID(), 2);
    EXPECT_EQ(ReelAt(reel).GetSymbol(0).ID(), 4);
  }
  EXPECT_EQ(Spin::BonusColumnOf(4, 30), 0);
  EXPECT_EQ(Spin::BonusColumnOf(4, -1), 8);
  EXPECT_EQ(Spin::BonusColumnOf(1, -2), 4);
}

// Two rounds over three reels, the jackpot on the second: the totals stand over the comets of the
// first and the third, and the jackpot takes the second's comet's place.
TEST_F(Slot38Test, TheBonusGameCountsEachReelAndKeepsTheJackpotInTheComet) {
  SpinTo({1, B, 2, 4, 8, B, 1, B, 2, 4, 2, 4, 8, 1, 2},
         R"("extras": [30, 100, -2, 20, -1, 10], "jackpot": 1)");
  RunToState(SlotState::ResultState);
  RunToState(SlotState::IdleState);
  EXPECT_EQ(Game().respinCount, 1);
  EXPECT_EQ(Game().activeReelCount, 3);
  EXPECT_THAT(Game().scoreList, ElementsAre(50, 100, 10, 0, 0));
  EXPECT_THAT(ReelTotals(), ElementsAre("50", "", "10", "", ""));
  EXPECT_EQ(ShownIds(), Cells({1, Spin::SYMBOL_JACKPOT, 2, 4, 8, B, 1, B, 2, 4, 2, 4, 8, 1, 2}));
}

// A list too short for a single round, or one for more reels than the board has, plays no bonus
// reel, and the spin ends all the same.
TEST_F(Slot38Test, ABonusListThatDoesNotFitPlaysNoReel) {
  for (const char* extras : {"[-2]", "[10, 20, 30, 40, 50, 60]",
                             "[10, -2, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120]"}) {
    SCOPED_TRACE(extras);
    const Cells board{1, 2, 4, 8, 1, B, 2, 4, 8, 1, 2, 4, 8, 1, 2};
    SpinTo(board, std::string(R"("extras": )") + extras);
    RunToState(SlotState::ResultState);
    RunToState(SlotState::IdleState);
    EXPECT_EQ(Game().activeReelCount, 0);
    EXPECT_THAT(ReelTotals(), ElementsAre("", "", "", "", ""));
    EXPECT_EQ(ShownIds(), board);
  }
}

// A value that no bonus symbol can show counts nothing: a multiplier beyond any symbol id (which
// as a 32-bit number would read as 10) and a negative one other than the jackpot's and the
// respin's. A reel's total may pass what 32 bits hold.
TEST_F(Slot38Test, BonusValuesThatNameNoSymbolCountNothing) {
  const Cells board{1, B, 2, 4, 8, B, 1, B, 2, 4, 2, 4, 8, 1, 2};
  SpinTo(board, R"("extras": [1099511627786, -30, 20])");
  RunToState(SlotState::ResultState);
  RunToState(SlotState::IdleState);
  EXPECT_THAT(Game().scoreList, ElementsAre(0, 0, 20, 0, 0));
  EXPECT_THAT(ReelTotals(), ElementsAre("0", "0", "20", "", ""));

  SpinTo(board, R"("extras": [2147480000, -2, 2147480000, -2, 7])");
  RunToState(SlotState::ResultState);
  RunToState(SlotState::IdleState);
  EXPECT_EQ(Game().activeReelCount, 1);
  EXPECT_THAT(Game().scoreList, ElementsAre(4294960000LL, 0, 0, 0, 0));
  EXPECT_THAT(ReelTotals(), ElementsAre("4294960000", "", "", "", ""));
}

// A reel asked to sit a spin out does not move; one asked to run past its stop while it spins
// stops two entries further on, and the same asked while it is idle changes nothing.
TEST_F(Slot38Test, AReelSitsASpinOutOrRunsPastItsStop) {
  std::vector<int> moved;
  m_machine->reelController()->onSpin.Subscribe(this,
                                                [&](int reel, Reel&) { moved.push_back(reel); });
  SpinOf(1).SetSpinOverOnce();
  EXPECT_FALSE(SpinOf(1).IsOverSpinOnce());
  SpinOf(3).SetReelStickyOnce();
  SpinTo({1, 2, 4, 8, 1, 2, 4, 8, 1, 2, 4, 8, 1, 2, 4});
  RunFor(0.2f);  // The reels start one after another.
  SpinOf(1).SetSpinOverOnce();
  RunToState(SlotState::EndSpinState);
  EXPECT_THAT(moved, ElementsAre(0, 1, 2, 4));
  const auto lowestEntry = [this](int reel) { return ReelAt(reel).GetSymbol(0).reelStripsIndex; };
  EXPECT_EQ(lowestEntry(0), ReelAt(0).GetReelStripsStopSymbolIndex());
  EXPECT_EQ(lowestEntry(1), ReelAt(1).GetReelStripsStopSymbolIndex() + 2);
  EXPECT_FALSE(SpinOf(3).IsReelStickyOnce());
}

// Comets light in a run from the first reel, and go dark on the reel that breaks it; planets light
// on reels 1, 3 and 5 in turn, and one alone on the first reel goes dark only as the last lands.
// As each reel lands: the cells it lit, and the cells of earlier reels that went dark.
TEST_F(Slot38Test, CometsAndPlanetsLightInTheirRuns) {
  using Cellset = std::set<int>;
  const struct {
    Cells board;
    std::vector<Cellset> lit;
    std::vector<Cellset> dark;
  } cases[] = {
      {{S, 1, 2, 4, S, 2, 4, 8, 1, 2, 4, 8, 1, 2, 4}, {{0}, {}, {}, {}, {}}, {{}, {}, {}, {}, {0}}},
      {{B, B, 2, 4, 8, 2, 4, 8, 1, 2, 4, 8, 1, 2, 4},
       {{0}, {1}, {}, {}, {}},
       {{}, {}, {0, 1}, {0, 1}, {0, 1}}},
      {{S, B, S, 1, S, B, 4, 8, 1, 2, B, 8, 1, 2, 4},
       {{0, 5, 10}, {1}, {2}, {}, {4}},
       {{}, {}, {1, 5, 10}, {1, 5, 10}, {1, 5, 10}}},
  };
  for (const auto& [board, lit, dark] : cases) {
    std::vector<Cellset> litSeen;
    std::vector<Cellset> darkSeen;
    m_machine->reelController()->onSlowdownEnd.Subscribe(this, [&, board](int reel, Reel&) {
      const Cells glowing = CellsIn(SymbolState::ETC_1);
      litSeen.emplace_back(glowing.begin(), glowing.end());
      Cellset wentDark;
      for (const int cell : CellsIn(SymbolState::NORMAL)) {
        const bool watched = board[cell] == S || board[cell] == B;
        if (watched && cell % Slot38::kReels < reel) wentDark.insert(cell);
      }
      darkSeen.push_back(wentDark);
    });
    SpinTo(board);
    RunToState(SlotState::IdleState);
    m_machine->reelController()->onSlowdownEnd.Unsubscribe(this);
    EXPECT_EQ(litSeen, lit);
    EXPECT_EQ(darkSeen, dark);
  }
}

// In a run of free spins the bonus game takes the run's panel, its counter with it, and gives both
// back once the reels are the spin's again; the comets' sign stays away all the while.
TEST_F(Slot38Test, TheBonusGameInFreeSpinsTakesTheRunsPanelAndGivesItBack) {
  SpinTo({S, 1, 2, 4, 8, 2, 4, S, 1, 2, 4, 8, 1, 2, S}, R"("freegame": 1, "freespin": 8,
                                                            "freeindx": 0)");
  m_handler.Script(
      R"("syms": [1,1024,2,4,8, 1024,1,1024,2,4, 2,4,8,1,2], "freegame": 1, "freespin": 8,
                      "freeindx": 1, "totwin": 0, "extras": [30, 100, 50])");
  const Node& machine = m_machine->GetNode();
  const auto shown = [&](const char* path) { return machine.Find(path)->IsActiveInScene(); };
  ASSERT_TRUE(RunUntil([&] { return shown("Front/BonusHUD"); }, 80));
  EXPECT_FALSE(shown("Front/FreeInfo/Panel"));
  EXPECT_FALSE(shown("Front/FreeInfo/Panel/Count"));
  EXPECT_FALSE(shown("Front/Comets"));
  ASSERT_TRUE(RunUntil([&] { return !shown("Front/BonusHUD"); }, 60));
  EXPECT_TRUE(shown("Front/FreeInfo/Panel/Count"));
  EXPECT_EQ(machine.Find("Front/FreeInfo/Panel/Count")->Get<Text>()->GetText(), "7");
  EXPECT_FALSE(shown("Front/Comets"));
  EXPECT_THAT(ReelTotals(), ElementsAre("30", "100", "50", "", ""));
}

// A bonus on the spin that starts free spins belongs to the run already: the base game's sign stays
// as it is, and the run's music follows the bonus.
TEST_F(Slot38Test, ABonusOnTheSpinThatStartsFreeSpinsPlaysAsPartOfTheRun) {
  SpinTo({S, B, 2, 4, 8, B, 1, S, 2, 4, 8, 1, 2, 4, S}, R"("freegame": 1, "freespin": 8,
                                                           "freeindx": 0, "extras": [30, 100])");
  const Node& machine = m_machine->GetNode();
  const auto shown = [&](const char* path) { return machine.Find(path)->IsActiveInScene(); };
  ASSERT_TRUE(RunUntil([&] { return shown("Front/BonusHUD"); }, 80));
  EXPECT_TRUE(shown("Front/Comets"));
  ASSERT_TRUE(RunUntil([&] { return !shown("Front/BonusHUD"); }, 60));
  const Ref<SoundPlayer> music = SoundManager::Instance().GetNode().Find("BGM")->Get<SoundPlayer>();
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_EQ(music->GetClip(), m_machine->freespinBGM);
  EXPECT_TRUE(shown("Front/Comets"));
}

// The start of free spins takes its start button away as soon as the close is taken, and only then
// fades out over 0.2 s.
TEST_F(Slot38Test, TheFreeSpinsStartButtonGoesAsThePopupCloses) {
  ExpectTheStartButtonGoesBeforeTheFade<Slot38_FreespinsPopup>(ShowPopupWith<Slot38_FreespinsPopup>(
      std::string(Slot38::SLOT_FREESPINS_POPUP_ID),
      [](Slot38_FreespinsPopup& popup) { popup.Init(/*isExtra=*/false, 30); }));
}

}  // namespace
}  // namespace lumora
