#include "games/slot22/slot22.h"

#include <set>

#include "games/slot22/slot22_displays.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/clock.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "slot/app/screen/slot_ui.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

constexpr int W = 2048;  // The wild.
constexpr int S = 4096;  // The scatter.

class Slot22Test : public GameTest {
 protected:
  Slot22& Machine() const { return *m_machine.As<Slot22>(); }
};

// Thirty steps to a full kettle at 22,000, worked in single precision.
TEST(Slot22KettleTest, AGaugeFillsOneOfThirtySteps) {
  const std::pair<int64_t, int> cases[] = {{0, 0},      {-5, 0},     {1, 1},
                                           {733, 1},    {734, 2},    {21266, 29},
                                           {21267, 30}, {22000, 30}, {90000, 30}};
  for (const auto& [gauge, step] : cases) {
    EXPECT_EQ(Slot22_JackpotPot::GetGuageStep(gauge), step) << gauge;
  }
}

// The kettle stands at the gauge of the bet that the player enters with, also in a run entered
// again.
class Slot22EntryTest : public GameTest, public testing::WithParamInterface<const char*> {};

TEST_P(Slot22EntryTest, TheKettleStandsAtTheGaugeOfTheEnteredBet) {
  m_handler.betMembers = R"("gauge": 11000)";
  Enter(22, GetParam());
  // 11000 of 22000 is half of the thirty steps, and the first step is for a gauge above 0.
  EXPECT_EQ(m_machine->GetNode().GetInChildren<Slot22_JackpotPot>()->currentStep(), 16);
  EXPECT_EQ(m_machine->GetNode().Find("Front/Kettle/Pot")->Get<Skeleton>()->Current()->Name(),
            "step16");
}

INSTANTIATE_TEST_SUITE_P(Runs, Slot22EntryTest,
                         testing::Values("", R"("freegame": 1, "freespin": 8, "freeindx": 3)"),
                         [](const auto& info) { return info.index == 0 ? "Plain" : "FreeSpins"; });

// Only the four tiers are jackpots: an amount at a fifth place of `progs` is none.
TEST(Slot22JackpotTest, OnlyTheFourTiersAreJackpots) {
  SpinResult result;
  result.progs = {5000, 1500, 500, 150, 90};
  result.paylineHitDataList = {PaylineHitInfo{.line = -2, .pay = 90}};
  EXPECT_EQ(Slot22::GetJackpotType(result), Slot22::JACKPOT_TYPE::NONE);
  EXPECT_EQ(Slot22::GetJackpotCoin(result), 0);
  result.paylineHitDataList = {PaylineHitInfo{.line = -2, .pay = 150},
                               PaylineHitInfo{.line = -2, .pay = 500}};
  EXPECT_EQ(Slot22::GetJackpotType(result), Slot22::JACKPOT_TYPE::MAJOR);
  EXPECT_EQ(Slot22::GetJackpotCoin(result), 500);
}

TEST_F(Slot22Test, ItsPopupsAreKeptUnderTheirIdsUntilItIsLeft) {
  Enter(22);
  ExpectPopupsKeptUntilExit(
      {"Slot22FreespinsPopup", "Slot22FreespinsResultPopup", "Slot22JackpotPopup"});
}

// Wilds and scatters keep the chain open reel by reel from the first; only scatters light, and
// the reels after a break are not looked at.
TEST_F(Slot22Test, ScattersLightWhileTheChainFromTheFirstReelHolds) {
  Enter(22);
  std::set<int> lit;
  m_machine->reelController()->onSlowdownEnd.Subscribe(this, [&] {
    for (const int cell : CellsIn(SymbolState::ETC_1)) lit.insert(cell);
  });
  const struct {
    Cells board;
    std::set<int> lit;
    bool openAtTheEnd;
  } cases[] = {
      {{W, S, 1, S, 8, 1, 2, 2, 4, 8, 2, 4, 8, 16, 32}, {1}, false},
      {{1, S, 2, 4, 8, 1, 2, 2, 4, 8, 2, 4, 8, 16, 32}, {}, false},
      {{S, W, S, 2, S, 1, 2, 4, 4, 8, 2, 4, 8, 16, 32}, {0, 2}, false},
      {{1, 2, 4, 8, 16, W, S, W, S, W, S, 1, 2, 4, 8}, {6, 8, 10}, true},
  };
  // Also with the stop pressed at full speed, when the reels land together.
  for (const bool stopped : {false, true}) {
    for (const auto& [board, glowing, open] : cases) {
      SCOPED_TRACE(testing::PrintToString(board) + (stopped ? ", stopped" : ""));
      SpinTo(board);
      if (stopped) {
        RunFor(0.5);
        m_machine->StopSpin(true);
      }
      RunToState(SlotState::ResultState);
      EXPECT_EQ(std::exchange(lit, {}), glowing);
      EXPECT_EQ(Machine().isPossibleScatter(), open);
      RunToState(SlotState::IdleState);
    }
  }
}

// The paid spins play the reel sounds in turn, starting over after the last.
TEST_F(Slot22Test, PaidSpinsPlayTheReelSoundsInTurn) {
  Enter(22);
  const Cells losing{1, 2, 4, 8, 16, 2, 4, 8, 16, 32, 4, 8, 16, 32, 64};
  for (const int expected : {0, 1, 2, 0}) {
    SpinTo(losing);
    RunFor(0.05f);  // The state's routine starts on the next frame.
    for (int sound = 0; sound < 3; ++sound) {
      EXPECT_EQ(IsPlaying("ReelSpinSFX", sound), sound == expected) << sound;
    }
    RunToState(SlotState::IdleState);
  }
}

// The spin that starts a run plays its reel sound; the spins of the run play none.
TEST_F(Slot22Test, FreeSpinsPlayNoReelSoundOfTheirOwn) {
  Enter(22);
  SpinTo({S, 1, 2, 4, 8, 1, 2, S, 4, 8, 2, 4, 8, 16, S}, R"("freegame": 1, "freespin": 2)");
  RunFor(0.05f);
  EXPECT_TRUE(IsPlaying("ReelSpinSFX", 0));
  m_handler.Script(R"("syms": [1,2,4,8,16,2,4,8,16,32,4,8,16,32,64], "freegame": 1,
                     "freespin": 2, "freeindx": 1)");
  ASSERT_TRUE(RunUntil(
      [this] {
        return m_model.isFreeSpin.Get() && !m_model.isFreeSpinStart.Get() &&
               m_machine->GetCurrentState() == SlotState::SpinState;
      },
      /*limit=*/60));
  RunFor(0.05f);
  EXPECT_FALSE(Machine().spinSFX().audioClip);
}

// A run ends on the board that started it, and that board's wilds and scatters stand lit.
TEST_F(Slot22Test, ARunEndsOnItsStartingBoardWithWildsAndScattersLit) {
  Enter(22);
  const Cells start{S, 1, 2, 4, 8, 1, W, S, 4, 8, 2, 4, 8, 16, S};
  SpinTo(start, R"("freegame": 1, "freespin": 1)");
  m_handler.Script(R"("syms": [1,2,4,8,16,2,4,8,16,32,4,8,16,32,64], "freegame": 1,
                     "freespin": 1, "freeindx": 1)");
  ASSERT_TRUE(RunUntil(
      [this] {
        return m_model.isFreeSpinEnd.Get() && m_machine->GetCurrentState() == SlotState::IdleState;
      },
      /*limit=*/120));
  EXPECT_EQ(ShownIds(), start);
  EXPECT_THAT(CellsIn(SymbolState::HIT), testing::ElementsAre(0, 6, 7, 14));
}

// The GRAND amount sizes the type of all four counters: 3 points larger below ten million, down
// to 1 point smaller from a trillion on.
TEST_F(Slot22Test, TheGrandAmountSizesEveryCounter) {
  Enter(22);
  Slot22_JackpotHUD& hud = *m_machine->GetNode().GetInChildren<Slot22_JackpotHUD>();
  const std::vector<Ref<AnimatedNumberCount>> counters =
      hud.GetNode().GetAllInChildren<AnimatedNumberCount>();
  ASSERT_EQ(counters.size(), 4U);
  const float base = counters[0]->text()->FontSize();  // As the template has it.
  Node& screen = Node::Create("UI");
  Node::Create("Canvas", screen).Add<Canvas>();
  const Ref<SlotUI> ui = screen.Add<SlotUI>();
  ui->slot = m_machine;
  hud.OnInitSlotUI(*ui);

  const std::pair<Coins, float> cases[] = {
      {1, 3},           {9'999'999, 3},         {10'000'000, 2},     {99'999'999, 2},
      {100'000'000, 1}, {9'999'999'999, 1},     {10'000'000'000, 0}, {999'999'999'999, 0},
      {5, 3},           {1'000'000'000'000, -1}};
  for (const auto& [grand, offset] : cases) {
    m_model.progs.Set({grand, 3, 2, 1});
    for (const Ref<AnimatedNumberCount>& counter : counters) {
      EXPECT_EQ(counter->text()->FontSize(), base + offset) << grand;
    }
  }
}

// A losing spin in auto spin lasts 3.68 s from its start, then plays a reel-start sound and
// pauses 0.65 s more; outside auto spin it pauses 0.1 s.
TEST_F(Slot22Test, ALosingAutoSpinLastsItsLeastTime) {
  Enter(22);
  const Cells losing{1, 2, 4, 8, 16, 2, 4, 8, 16, 32, 4, 8, 16, 32, 64};
  const auto reelStart = [this] {
    return IsPlaying("ReelStartSFX", 0) || IsPlaying("ReelStartSFX", 1);
  };
  for (const bool autoSpin : {true, false}) {
    SCOPED_TRACE(autoSpin);
    SpinTo(losing);
    const double start = Clock::Time();
    m_model.activateAutoSpin.Set(autoSpin);
    RunToState(SlotState::ResultState);
    const double resultAt = Clock::Time();
    bool sounded = false;
    ASSERT_TRUE(RunUntil(
        [&] {
          sounded = sounded || reelStart();
          return m_machine->GetCurrentState() != SlotState::ResultState;
        },
        /*limit=*/10));
    m_model.activateAutoSpin.Set(false);
    EXPECT_EQ(sounded, autoSpin);
    const double least = autoSpin ? 3.68 + 0.65 : 0;
    const double after = autoSpin ? 0 : 0.1;
    EXPECT_NEAR(Clock::Time() - std::max(start + least, resultAt + after), 0, 0.1);
    RunToState(SlotState::IdleState);
  }
}

}  // namespace
}  // namespace lumora
