#include "games/slot31/slot31.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "app/net/user/user.h"
#include "framework/counting/animated_number_count.h"
#include "framework/popups/popup_manager.h"
#include "framework/sound/sound_manager.h"
#include "games/slot31/slot31_dice_minigame.h"
#include "games/slot31/slot31_popups.h"
#include "games/slot31/slot31_top_display.h"
#include "platform/animation/particle_emitter.h"
#include "platform/animation/skeleton.h"
#include "platform/render/sprite.h"
#include "platform/routines/signal.h"
#include "platform/scene/clock.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using Dice = Slot31_DiceMinigame;
using Caption = Dice::Caption;

// The table of a throw's sum against the pot. The fractions are worked in single precision: a pot
// of 16,777,219 is 16,777,220 as a float, so half of it is 8,388,610.
TEST(Slot31DiceTest, EachSumScoresItsShareOfThePotOnItsRow) {
  struct Case {
    int sum;
    Coins pot;
    unsigned throwNumber;
    Coins pay;
    int row;
    Caption caption;
  };
  const Case cases[] = {
      {2, 100, 1, 500, 0, Caption::Great},          {12, 100, 3, 500, 0, Caption::Great},
      {3, 100, 1, 200, 1, Caption::Nice},           {11, 100, 2, 200, 1, Caption::Nice},
      {4, 100, 1, 100, 2, Caption::None},           {10, 100, 1, 100, 2, Caption::None},
      {5, 1001, 1, 500, 3, Caption::None},          {9, 1001, 2, 500, 3, Caption::None},
      {6, 1001, 1, 200, 4, Caption::None},          {8, 1001, 2, 200, 4, Caption::None},
      {5, 16777219, 1, 8388610, 3, Caption::None},  {7, 100, 1, 400, 5, Caption::Great},
      {13, 100, 1, 0, Dice::kNoRow, Caption::None}, {7, 100, 2, 0, 5, Caption::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sum << " of " << c.pot << ", throw " << c.throwNumber);
    const Dice::Score score = Dice::ScoreOf(c.sum, c.pot, c.throwNumber);
    EXPECT_EQ(score.pay, c.pay);
    EXPECT_EQ(score.row, c.row);
    EXPECT_EQ(score.caption, c.caption);
  }
}

TEST(Slot31DiceTest, TheComingThrowIsCountedAsAnOrdinal) {
  const std::pair<int, const char*> cases[] = {
      {0, "0"},     {1, "1st"},     {2, "2nd"},     {3, "3rd"},     {4, "4th"},
      {11, "11th"}, {12, "12th"},   {13, "13th"},   {21, "21st"},   {22, "22nd"},
      {23, "23rd"}, {101, "101st"}, {111, "111th"}, {112, "112th"}, {213, "213th"},
  };
  for (const auto& [number, text] : cases) EXPECT_EQ(Dice::NumberToOrdinal(number), text);
}

// Throw k takes the entries 3k and 3k + 1; where the answer has none, the dice show a seven.
TEST(Slot31DiceTest, TheFacesComeFromTheAnswerOrMakeASeven) {
  const std::optional<std::vector<int>> dices = std::vector<int>{6, 6, 9, 4, 3, 9, 2};
  EXPECT_EQ(Dice::FacesOf(dices, 0), std::make_pair(6, 6));
  EXPECT_EQ(Dice::FacesOf(dices, 1), std::make_pair(4, 3));
  EXPECT_EQ(Dice::FacesOf(dices, 2), std::make_pair(3, 4));  // Only the white face is there.
  EXPECT_EQ(Dice::FacesOf(std::nullopt, 0), std::make_pair(3, 4));
}

constexpr int S = 0x400;  // The ticket, a scatter.
constexpr const char* kStartPopup = Slot31::SLOT_FREESPINS_POPUP_ID;
constexpr const char* kResultPopup = Slot31::SLOT_FREESPINSRESULT_POPUP_ID;

using Slot31Test = GameTest;

// Both popups play their "pop_start" once and then hold still: nothing loops on their bodies.
TEST_F(Slot31Test, ThePopupsPlayTheirOpeningOnce) {
  Enter(31);
  for (const bool isExtra : {false, true}) {
    EXPECT_THAT(
        BodyClipsWhileShowing(ShowPopup<Slot31_FreespinsPopup>(kStartPopup, isExtra, 8, 30.0f)),
        testing::ElementsAre("pop_start", "pop_start"))
        << isExtra;
  }
  EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot31_FreespinsResultPopup>(
                  kResultPopup, Coins{5000}, Coins{10}, Coins{200}, /*IsMinigame=*/false, 30.0f)),
              testing::ElementsAre("pop_start", "pop_start"));
}

// The two popups are kept under the game's own ids from entering to leaving.
TEST_F(Slot31Test, ThePopupsAreKeptUnderTheGamesIds) {
  Enter(31);
  ExpectPopupsKeptUntilExit({"Slot31FreespinsPopup", "Slot31FreespinsResultPopup"});
}

// Tickets wait on a reel while no more than one reel so far has gone without one, and the sound
// rises with the tickets landed: the fourth plays the third sound. A forced stop marks none.
TEST_F(Slot31Test, TicketsWaitWhileAtMostOneReelMissedOne) {
  Enter(31);
  Cells lit;
  m_machine->reelController()->onSlowdownEnd.Subscribe(this, [&] {
    for (const int cell : CellsIn(SymbolState::ETC_1)) lit.push_back(cell);
  });
  const std::pair<Cells, Cells> cases[] = {
      {{S, 1, 2, S, 2, 4, S, 4, 1, 4, 8, 1, 8, 2, S}, {0, 6, 3, 14}},
      {{1, 1, S, 2, 2, 4, 2, 4, 1, 4, 8, 1, 8, 2, S}, {}},
      {{1, 1, 2, S, 2, 4, S, 4, 1, 4, 8, 1, 8, 2, 8}, {6}},
  };
  for (const auto& [board, expected] : cases) {
    SpinTo(board);
    RunToState(SlotState::ResultState);
    EXPECT_EQ(std::exchange(lit, {}), expected);
    if (&board == &cases[0].first) EXPECT_TRUE(IsPlaying("ScatterWaitSFXs", 2));
    RunToState(SlotState::IdleState);
  }
  SpinTo(cases[0].first);
  RunFor(0.1f);
  m_machine->StopSpin(/*forceStop=*/true);
  RunToState(SlotState::ResultState);
  EXPECT_EQ(lit, Cells{});
}

// A paid spin plays one of the reel sounds; a spin of a running free-spin run plays none.
TEST_F(Slot31Test, OnlyAPaidSpinPlaysAReelSound) {
  Enter(31);
  const Cells board = {1, 2, 4, 8, 16, 2, 4, 8, 16, 32, 4, 8, 16, 32, 64};
  const auto playsReelSound = [&] {
    return IsPlaying("ReelSpinSFXs", 0) || IsPlaying("ReelSpinSFXs", 1);
  };
  SpinTo(board);
  RunFor(0.1f);
  EXPECT_TRUE(playsReelSound());
  RunToState(SlotState::IdleState);
  SoundManager::Instance().StopFxAll();

  // The result on show belongs to a run that goes on.
  m_model.isFreeSpin.Set(true);
  m_model.freeSpins.Set(8);
  m_model.freeSpinCount.Set(2);
  SpinTo(board, R"("freegame": 1, "freespin": 8, "freeindx": 3)");
  RunFor(0.1f);
  EXPECT_FALSE(playsReelSound());
}

// The dice game, shown over the machine as the machine shows it.
class Slot31DiceGameTest : public GameTest {
 protected:
  void SetUp() override {
    Enter(31);
    m_game = m_machine->GetNode().Find("Front/Dice");
    ASSERT_TRUE(m_game);
    m_game->SetActive(true);
  }

  Dice& game() const { return *m_game->Get<Dice>(); }

  Ref<Node> m_game;
};

// While the game is up its roll prompt pulses, each pulse taking up where the last left off: the
// outline dims and comes back, and the roll button sways 5 to either side of its place.
TEST_F(Slot31DiceGameTest, TheRollPromptPulsesOnAndOn) {
  const Ref<Image> outline = m_game->Find("Ready/Outline")->Get<Image>();
  const Ref<Node> roll = m_game->Find("Ready/Roll");
  const float x = roll->LocalPosition().x;
  constexpr int kPulseFrames = 36;
  Step(kPulseFrames * 3);
  float least = 1;
  float most = 0;
  float left = x;
  float right = x;
  for (int frame = 0; frame < kPulseFrames * 2; ++frame) {
    Step();
    least = std::min(least, outline->Alpha());
    most = std::max(most, outline->Alpha());
    left = std::min(left, roll->LocalPosition().x);
    right = std::max(right, roll->LocalPosition().x);
  }
  EXPECT_NEAR(least, 0, 0.05f);
  EXPECT_NEAR(most, 1, 0.05f);
  EXPECT_NEAR(left, x - 5, 0.25f);
  EXPECT_NEAR(right, x + 5, 0.25f);
}

// Eight throws against six history slots: the two oldest pairs scroll away, and the running total
// adds every throw's score (the last one's seven, past the first throw, scores nothing).
TEST_F(Slot31DiceGameTest, MoreThrowsThanSlotsScrollTheHistory) {
  const Signal complete;
  game().Play(100, std::vector<int>{1, 1, 0, 2, 2, 0, 3, 3, 0, 4, 4, 0, 5, 5, 0, 6, 6, 0, 1, 2, 0},
              complete);
  ASSERT_TRUE(RunUntil([&] {
    game().CheckThrow(/*bForce=*/true);
    return complete.IsSet();
  }));
  const std::pair<int, int> shown[] = {{3, 3}, {4, 4}, {5, 5}, {6, 6}, {1, 2}, {3, 4}};
  const Ref<Node> slots = m_game->Find("History/Slots");
  ASSERT_EQ(slots->Children().size(), std::size(shown));
  const auto faceOf = [](const Node& die) {
    int face = -1;
    for (int i = 0; i < static_cast<int>(die.Children().size()); ++i) {
      if (die.Child(i).IsActiveSelf()) face = face == -1 ? i : -2;  // -2: more than one.
    }
    return face;
  };
  for (int slot = 0; slot < static_cast<int>(std::size(shown)); ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(faceOf(slots->Child(slot).Child(0)), shown[slot].first);
    EXPECT_EQ(faceOf(slots->Child(slot).Child(1)), shown[slot].second);
  }
  // 2, 4, 6, 8, 10, 12 and 3: 500 + 100 + 20 + 20 + 100 + 500 + 200.
  EXPECT_EQ(m_game->Find("Pots/Total")->Get<AnimatedNumberCount>()->GetNumber(), 1440);
}

// The gauge's pay-out flash is over by the 2.4 s that the effect reports: it is full from 0.5 s
// and fades from 2 s, while the dice game waits for it.
TEST_F(Slot31Test, ThePayOutFlashEndsWithTheTimeItGives) {
  Enter(31);
  const Ref<Node> display = m_machine->GetNode().Find("Front/TopDisplay");
  const Ref<Node> flash = display->Find("Gauge/Win");
  const Ref<Skeleton> glow = flash->Get<Skeleton>();
  const float seconds = display->Get<Slot31_TopDisplay>()->PlayDiceWinEX();
  EXPECT_FLOAT_EQ(seconds, 2.4f);
  RunFor(1.9);
  EXPECT_TRUE(flash->IsActiveSelf());
  EXPECT_FLOAT_EQ(glow->GetColor().a, 1);
  RunFor(0.55);
  EXPECT_FALSE(flash->IsActiveSelf());
}

// A flying sticker grows and brightens, and is back to its size of 1.4 by the time it reaches the
// dice, where it shrinks away.
TEST_F(Slot31Test, AStickerIsBackToItsSizeAsItReachesTheDice) {
  Enter(31);
  SpinTo({65537, 2, 4, 8, 16, 2, 4, 8, 16, 32, 4, 8, 16, 32, 64}, R"("extras": [30, 15, 0, 0])");
  RunToState(SlotState::ResultState);
  Ref<Node> star;
  std::optional<Vec3> at;
  float scaleOnTheWay = 0;
  float largest = 0;
  for (int frame = 0; frame < 120; ++frame) {
    if (!star) {
      for (const Ref<ParticleEmitter>& trail :
           m_machine->GetNode().GetAllInChildren<ParticleEmitter>()) {
        if (trail->GetNode().IsActiveInScene()) star = &trail->GetNode();
      }
    }
    if (star && star->IsActiveInScene()) {
      const Ref<Sprite> sticker = star->Child(0).Get<Sprite>();
      const float scale = sticker->GetNode().LocalScale().x;
      largest = std::max(largest, scale);
      if (at && *at != star->WorldPosition()) scaleOnTheWay = scale;
      at = star->WorldPosition();
    }
    Step();
  }
  ASSERT_TRUE(star);
  EXPECT_NEAR(largest, 3, 0.05f);
  EXPECT_NEAR(scaleOnTheWay, 1.4f, 0.1f);
}

// Without a stop or a tap, each throw of the dice game goes by itself 30 s after the dice are
// ready for it.
TEST_F(Slot31Test, AThrowGoesByItselfAfterThirtySeconds) {
  Enter(31);
  SpinTo({1, 2, 4, 8, 16, 2048, 4, 8, 16, 2048, 4, 8, 16, 32, 64},
         R"("extras": [80, 100, 0, 1], "dices": [6, 6, 0, 3, 4, 0],)"
         R"("pays": [{"line": -1, "pay": 500}])");
  const Ref<Node> game = m_machine->GetNode().Find("Front/Dice");
  const Ref<CanvasGroup> ready = game->Find("Ready")->Get<CanvasGroup>();
  const auto waitForThrow = [&] {
    EXPECT_TRUE(RunUntil([&] { return ready->interactable; }));
    const double readyAt = Clock::Time();
    EXPECT_TRUE(RunUntil([&] { return !ready->interactable; }));
    return Clock::Time() - readyAt;
  };
  ASSERT_TRUE(RunUntil([&] { return game->Get<Dice>()->IsMinigameReady(); }));
  EXPECT_NEAR(waitForThrow(), 30, 0.05);
  EXPECT_NEAR(waitForThrow(), 30, 0.05);  // The seven that ends the game.
  ASSERT_TRUE(RunUntil([] { return PopupManager::Instance().Count() > 0; }));
}

// A spin that wins nothing is over before its stickers have landed. The stickers of the next spin,
// stopped at once, wait for a flight of their own, and each flight shows its own result's gauge.
TEST_F(Slot31Test, EachFlightFliesItsOwnStickersAndShowsItsOwnGauge) {
  Enter(31);
  const Ref<Slot31_TopDisplay> display =
      m_machine->GetNode().Find("Front/TopDisplay")->Get<Slot31_TopDisplay>();
  const Vec2 dice = display->GetDicePos();
  std::vector<float> gauges = {display->progress};
  std::set<int> atTheDice;
  int landings = 0;
  std::vector<double> resultsAt;
  const auto watch = [&] {
    if (display->progress != gauges.back()) gauges.push_back(display->progress);
    for (const Ref<ParticleEmitter>& trail :
         m_machine->GetNode().GetAllInChildren<ParticleEmitter>()) {
      const Node& star = trail->GetNode();
      const Vec3 at = star.WorldPosition();
      const bool there = star.IsActiveInScene() && std::abs(at.x - dice.x) < 0.01f &&
                         std::abs(at.y - dice.y) < 0.01f;
      if (!there) {
        atTheDice.erase(star.InstanceId());
      } else if (atTheDice.insert(star.InstanceId()).second) {
        ++landings;
      }
    }
    const bool inResult = m_machine->GetCurrentState() == SlotState::ResultState;
    if (inResult && (resultsAt.size() % 2) == 0) resultsAt.push_back(Clock::Time());
    if (!inResult && (resultsAt.size() % 2) == 1) resultsAt.push_back(Clock::Time());
  };

  // Two spins of an autoplay, each stopped as soon as it may be.
  m_handler.Script(R"("syms": [65537, 2, 4, 8, 16, 2, 4, 8, 16, 32, 4, 8, 16, 32, 64],)"
                   R"("extras": [30, 15, 0, 0])");
  m_handler.Script(R"("syms": [65537, 2, 4, 8, 16, 2, 4, 8, 16, 32, 4, 8, 16, 32, 64],)"
                   R"("extras": [50, 25, 0, 0])");
  // Reels that set off without winding up and land at once, so that the second result begins
  // within a second of the first flight.
  for (const Ref<Reel>& reel : m_machine->reelController()->Reels()) {
    reel->spin()->m_ReadySpinDuration = 0;
    reel->spin()->m_SlowdownSpinDuration = 0.1f;
    reel->spin()->m_EndSpinDuration = 0;
  }
  m_model.autoSpinCnt.Set(1);
  m_model.activateAutoSpin.Set(true);
  m_machine->Spin();
  ASSERT_TRUE(RunUntil([&] {
    watch();
    if (m_machine->GetCurrentState() == SlotState::SpinState) m_machine->StopSpin(true);
    return resultsAt.size() == 4;
  }));
  for (int frame = 0; frame < 180; ++frame) {
    Step();
    watch();
  }

  // The second result began while the first flight was still under way.
  ASSERT_GE(resultsAt.size(), 3U);
  EXPECT_LT(resultsAt[2] - resultsAt[0], 1.0);
  EXPECT_EQ(landings, 2);
  EXPECT_THAT(gauges, testing::ElementsAre(0, 30, 50));
}

// The result shows its panel 0.1 s into the opening and its win once it has opened, with its
// buttons; the announcement's count comes up at 0.4 s.
TEST_F(Slot31Test, ThePopupsRevealTheirAmountsAsTheyOpen) {
  Enter(31);
  const RoutineHandle result = m_machine->StartRoutine(
      ShowPopup<Slot31_FreespinsResultPopup>(kResultPopup, Coins{5000}, Coins{10}, Coins{200},
                                             /*IsMinigame=*/false, 30.0f));
  ASSERT_TRUE(RunUntil([] { return PopupManager::Instance().Count() > 0; }));
  Popup& popup = *PopupManager::Instance().GetPopup(0);
  const Node& body = *popup.GetNode().Find("Body");
  const Text& coins = *popup.GetNode().Find("Body/Panel/Win/Amount")->Get<Text>();
  const Node& ok = *popup.GetNode().Find("Body/Panel/Buttons/OK");
  RunFor(0.05);
  EXPECT_EQ(body.LocalScale().x, 0);
  EXPECT_EQ(coins.Alpha(), 0);
  RunFor(0.45);
  EXPECT_EQ(body.LocalScale().x, 1);
  EXPECT_EQ(coins.Alpha(), 0);
  EXPECT_FALSE(ok.IsActiveSelf());
  RunFor(0.7);
  EXPECT_EQ(coins.GetText(), "5,000");
  EXPECT_EQ(coins.Alpha(), 1);
  ASSERT_TRUE(User::Me().IsGuest());
  EXPECT_TRUE(ok.IsActiveSelf());  // A guest has no share.
  popup.Close();
  RunFor(0.5);
  EXPECT_FALSE(result.IsRunning());

  const RoutineHandle start = m_machine->StartRoutine(
      ShowPopup<Slot31_FreespinsPopup>(kStartPopup, /*isExtra=*/false, 8, 30.0f));
  ASSERT_TRUE(RunUntil([] { return PopupManager::Instance().Count() > 0; }));
  const Text& count =
      *PopupManager::Instance().GetPopup(0)->GetNode().Find("Body/Panel/Free/Count")->Get<Text>();
  RunFor(0.3);
  EXPECT_EQ(count.Alpha(), 0);
  RunFor(0.2);
  EXPECT_EQ(count.GetText(), "8");
  EXPECT_EQ(count.Alpha(), 1);
  EXPECT_TRUE(start.IsRunning());
}

}  // namespace
}  // namespace lumora
