/*
 * Drives the bingo badge, the puzzle badge and the challenge notice of a slot screen by changing
 * the model and letting time run, then reads what the nodes show. The event tests enter through
 * EnterWithEvents, so that both bundles are loaded and both events are on before the screen
 * starts. The challenge tests enter directly and use Advance, which changes a mission and then
 * reports a result to the hub without a spin. Most checks depend on elapsed time, so the order and
 * length of the waits are part of what is tested.
 */
#include <fmt/format.h>

#include "app/core/countdown/remain_time_checker.h"
#include "app/framework/bundles/ab_manager.h"
#include "platform/scene/screen.h"
#include "platform/ui/image.h"
#include "tests/slot/app/screen/slot_screen_test.h"
#include "tests/support/screenshot.h"

namespace lumora {
namespace {

using testing::HasSubstr;

const std::string kCard = "Bingo_Badge/Content/Banner/Card/";

class EventWidgetsTest : public SlotScreenTest {
 protected:
  void EnterWithEvents() {
    for (const char* bundle : {"event_bingo", "event_puzzle"}) {
      Await(ABManager::Instance().LoadAssetBundle(bundle));
    }
    // SetUp switches both events off, so a test that wants the badges has to switch them on before
    // Enter.
    Model().Puzzle.isEnable = Model().Bingo.isEnable = true;
    Enter();
  }

  // Gives the model one mission, and shows a result.
  void Advance(int id, int current) {
    // The doubled braces are fmt's escapes for the braces of the JSON. The goal is fixed at 2000,
    // so a current amount of 1100 is 55 percent of the way.
    Model().Challenge.SetData(
        WithMembers({}, fmt::format(R"("list": [{{"missionID": {}, "amount": {}, "maxAmount": 2000,
                                          "content": "Spin 2,000 times"}}])",
                                    id, current)));
    m_hub->ResultState();
  }
};

TEST_F(EventWidgetsTest, BingoMarksAnEarnedDrawAndClosesFiveSecondsAfterItsEvent) {
  BingoModel& bingo = Model().Bingo;
  bingo.leftdraws = 3;
  EnterWithEvents();
  bingo.leftdraws = 2;
  // The badge has to take in the lower count first. Were 3 put back at once, the count would go
  // from 3 to 3 and there would be no rise to mark.
  RunFor(1.1);
  EXPECT_EQ(TextOf(kCard + "Draws"), "2");
  EXPECT_FALSE(IsShown(kCard + "New"));

  bingo.leftdraws = 3;
  bingo.gauge = 40;
  RunFor(3);
  EXPECT_EQ(TextOf(kCard + "Draws"), "3");
  EXPECT_TRUE(IsShown(kCard + "New"));
  // The gauge is in percent and the fill is a fraction, so 40 becomes 0.4. The tolerance leaves
  // room for a fill that is still settling.
  EXPECT_NEAR(Part(kCard + "Gauge/Track/Fill")->Get<Image>()->FillAmount(), 0.4f, 0.01f);
  Shot("slot-screen-events");

  bingo.isEnable = false;
  // The two waits bracket the closing: still up 4.9 seconds after the event is switched off, and
  // gone by 6.2.
  RunFor(4.9);
  EXPECT_TRUE(IsShown("Bingo_Badge"));
  RunFor(1.3);
  EXPECT_FALSE(IsShown("Bingo_Badge"));
}

TEST_F(EventWidgetsTest, PuzzleCelebratesAChanceAndBothBadgesCloseWithTheCountdown) {
  EnterWithEvents();
  Model().Puzzle.UpdateChance(1);
  ASSERT_TRUE(RunUntil([&] { return IsShown("PuzzleUI/Widget/Won"); }, 2));
  // The rise from 1 to 4 arrives while the first celebration is showing. The label still reads 1
  // as that celebration ends, and the new count appears as Max during the four seconds that
  // follow.
  Model().Puzzle.UpdateChance(4);
  ASSERT_TRUE(RunUntil([&] { return !IsShown("PuzzleUI/Widget/Won"); }, 2));
  EXPECT_EQ(TextOf("PuzzleUI/Widget/Chances"), "<sprite=1>");
  Screen::Resize(1024, 768);
  RunFor(4);
  Shot("slot-screen-events-pad");
  EXPECT_TRUE(IsShown("PuzzleUI/Widget/Max"));
  EXPECT_EQ(Part("PuzzleUI/Widget")->LocalPosition(), Vec3(-20, 250, 0));

  // Both events stay enabled in the model here, so it is the countdown that closes the badges.
  Model().TimeChecker->Set(RemainTimeType::Event, 1);
  RunFor(3.1);
  EXPECT_FALSE(IsShown("PuzzleUI"));
  EXPECT_FALSE(IsShown("Bingo_Badge"));
}

// The count that was celebrated is kept: a chance used and then won back is not celebrated again.
TEST_F(EventWidgetsTest, PuzzleCelebratesOnlyAChanceAboveTheCountItCelebrated) {
  EnterWithEvents();
  Model().Puzzle.UpdateChance(2);
  ASSERT_TRUE(RunUntil([&] { return IsShown("PuzzleUI/Widget/Won"); }, 2));
  // The celebration must be over before the count changes again, or the later checks could see the
  // old one.
  ASSERT_TRUE(RunUntil([&] { return !IsShown("PuzzleUI/Widget/Won"); }, 5));

  Model().Puzzle.UpdateChance(1);
  RunFor(1.1);
  EXPECT_EQ(TextOf("PuzzleUI/Widget/Chances"), "<sprite=1>");
  Model().Puzzle.UpdateChance(2);
  EXPECT_FALSE(RunUntil([&] { return IsShown("PuzzleUI/Widget/Won"); }, 2));
  EXPECT_EQ(TextOf("PuzzleUI/Widget/Chances"), "<sprite=2>");

  // The celebrated count is still 2 after the drop to 1, so 3 is the first count that passes it.
  Model().Puzzle.UpdateChance(3);
  EXPECT_TRUE(RunUntil([&] { return IsShown("PuzzleUI/Widget/Won"); }, 2));
}

TEST_F(EventWidgetsTest, AMissionIsAnnouncedOnlyWhenItPassesAMilestone) {
  Enter();
  struct Case {
    int id;
    int current;
    const char* notice;
  };
  // Mission 901 starts silently at 500, passes a milestone on the way to 1100, and passes none on
  // the way to 1400. Mission 902 is a new one, so its 1800 is a starting point and not a rise from
  // 1400. Reaching 2000 completes it and brings the other message.
  for (const Case& c : {Case{901, 500, nullptr},
                        {901, 1100, "Spin 2,000 times"},
                        {901, 1400, nullptr},
                        {902, 1800, nullptr},
                        {902, 2000, "YOU'VE COMPLETED A CHALLENGE"}}) {
    Advance(c.id, c.current);
    RunFor(1);
    EXPECT_EQ(IsShown("Challenge/Notice"), c.notice != nullptr) << c.current;
    if (c.notice) {
      Shot(fmt::format("slot-screen-challenge-{}", c.current));
      EXPECT_THAT(TextOf("Challenge/Notice/Message"), HasSubstr(c.notice));
    }
    // With the second before it, this gives a notice six seconds to end, so that the next case
    // starts without one.
    RunFor(5);
  }
  EXPECT_EQ(TextOf("Challenge/Notice/Bar/Count"), "2,000 / 2,000 ");
  EXPECT_EQ(Part("Challenge/Mark")->Get<Image>()->Alpha(), 1);

  // The hub alone is told of a spin, and the machine stays at rest. That is enough to turn the
  // click's answer into a refusal, which has no progress bar.
  m_hub->SpinStateFromIdle();
  Click(Part("Challenge"));
  EXPECT_THAT(TextOf("Challenge/Notice/Message"), HasSubstr("PLEASE USE AFTER SPIN"));
  EXPECT_FALSE(IsShown("Challenge/Notice/Bar"));
}

// The chosen mission stays chosen while its notice shows, and is forgotten as the notice ends.
TEST_F(EventWidgetsTest, AResultDuringANoticeStartsItAgainAndAMissionChosenMeanwhileIsDropped) {
  Enter();
  // This first amount is the starting point that the next one is compared with. Without it, 1100
  // would be a first sight of the mission and would announce nothing.
  Advance(901, 500);
  Advance(901, 1100);
  RunFor(3);
  m_hub->ResultState();
  // Seven seconds after the notice began but four after the second result, it is still up. Two
  // seconds later, six after that result, it is gone.
  RunFor(4);
  EXPECT_TRUE(IsShown("Challenge/Notice")) << "started again by the second result";
  RunFor(2);
  EXPECT_FALSE(IsShown("Challenge/Notice"));
  m_hub->ResultState();
  RunFor(1);
  EXPECT_FALSE(IsShown("Challenge/Notice")) << "forgotten as its notice ended";

  Advance(902, 700);
  Advance(902, 1100);
  RunFor(1);
  ASSERT_TRUE(IsShown("Challenge/Notice"));
  // The data changes without a result, so 1700 is taken in while the notice for 1100 is still up.
  // The result that follows the notice then finds nothing to announce.
  Model().Challenge.SetData(WithMembers({}, R"("list": [{"missionID": 902, "amount": 1700,
                                              "maxAmount": 2000, "content": "Spin 2,000 times"}])"));
  RunFor(5);
  m_hub->ResultState();
  RunFor(1);
  EXPECT_FALSE(IsShown("Challenge/Notice")) << "chosen during a notice, and dropped at its end";
}

}  // namespace
}  // namespace lumora
