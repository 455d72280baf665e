#include "games/slot22/slot22.h"

#include <set>

#include "games/slot22/slot22_displays.h"
#include "games/slot22/slot22_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/clock.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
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

// The start view plays "win" once and the spins added nothing; the run's result plays nothing on
// its frame, and the jackpot's background plays the won tier's animation once, MINOR's for a type
// it does not know.
TEST_F(Slot22Test, ThePopupsPlayOnlyTheirOwnAnimations) {
  Enter(22);
  using testing::ElementsAre;
  EXPECT_THAT(
      BodyClipsWhileShowing(ShowPopup<Slot22_FreespinsPopup>("Slot22FreespinsPopup", false, 30.0f)),
      ElementsAre("win", "win"));
  EXPECT_THAT(
      BodyClipsWhileShowing(ShowPopup<Slot22_FreespinsPopup>("Slot22FreespinsPopup", true, 30.0f)),
      testing::Each(""));
  EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot22_FreespinsResultPopup>(
                  "Slot22FreespinsResultPopup", Coins{500}, Coins{100}, 30.0f)),
              testing::Each(""));
  const std::pair<Slot22::JACKPOT_TYPE, const char*> tiers[] = {
      {Slot22::JACKPOT_TYPE::GRAND, "grand"},
      {Slot22::JACKPOT_TYPE::MEGA, "mega"},
      {Slot22::JACKPOT_TYPE::MAJOR, "major"},
      {Slot22::JACKPOT_TYPE::MINOR, "minor"},
      {Slot22::JACKPOT_TYPE::NONE, "minor"}};
  for (const auto& [type, background] : tiers) {
    EXPECT_THAT(BodyClipsWhileShowing(
                    ShowPopup<Slot22_JackpotPopup>("Slot22JackpotPopup", type, Coins{5000}, 30.0f)),
                ElementsAre(background, background));
  }
  // Each of them is an animation of the template.
  const Ref<Skeleton> body = PopupManager::Instance()
                                 .GetCachedPopup("Slot22FreespinsPopup")
                                 ->GetNode()
                                 .Find("Body")
                                 ->Get<Skeleton>();
  EXPECT_TRUE(body->HasAnimation("win"));
  const Ref<Skeleton> background = PopupManager::Instance()
                                       .GetCachedPopup("Slot22JackpotPopup")
                                       ->GetNode()
                                       .Find("Body")
                                       ->Get<Skeleton>();
  for (const char* tier : {"grand", "mega", "major", "minor"}) {
    EXPECT_TRUE(background->HasAnimation(tier)) << tier;
  }
}

// Of the free-spin popup only the view that shows fades in, over 1 s after 0.3 s; the frame is
// there from the opening.
TEST_F(Slot22Test, OnlyTheShownViewOfTheFreeSpinPopupFadesIn) {
  Enter(22);
  for (const bool isExtra : {false, true}) {
    const RoutineHandle showing = m_machine->StartRoutine(
        ShowPopup<Slot22_FreespinsPopup>("Slot22FreespinsPopup", isExtra, 30.0f));
    ASSERT_TRUE(RunUntil([] { return PopupManager::Instance().Count() > 0; }));
    RunFor(0.1f);
    const Node& popup = PopupManager::Instance().GetPopup<Slot22_FreespinsPopup>()->GetNode();
    const auto alpha = [&](std::string_view path) {
      float seen = 1;
      for (const Node* at = popup.Find(path).Get(); at; at = at->Parent().Get()) {
        if (const Ref<CanvasGroup> group = at->Get<CanvasGroup>()) seen *= group->Alpha();
      }
      return seen;
    };
    const std::string_view view = isExtra ? "Body/Panel/Extra" : "Body/Panel/Free";
    EXPECT_EQ(alpha("Body/Panel/Ribbon"), 1) << isExtra;
    std::vector<float> viewAlpha{alpha(view)};
    for (const float step : {0.5f, 0.5f, 0.3f}) {  // At 0.6 s, 1.1 s and 1.4 s.
      RunFor(step);
      viewAlpha.push_back(alpha(view));
    }
    const auto partWay = testing::AllOf(testing::Gt(0.f), testing::Lt(1.f));
    EXPECT_THAT(viewAlpha, testing::ElementsAre(0, partWay, partWay, 1)) << isExtra;
    PopupManager::Instance().GetPopup<Slot22_FreespinsPopup>()->Close();
    ASSERT_TRUE(RunUntil([&] { return !showing.IsRunning(); }));
  }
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
