#include <gmock/gmock.h>

#include "platform/scene/clock.h"
#include "slot/engine/reels/reel.h"
#include "slot/kit/reels/one_short_reel_acc_effect.h"
#include "tests/slot/engine/board_test.h"

namespace lumora {
namespace {

using enum SymbolState;
using testing::Each;

class OneMoveSlowdownSpinTest : public BoardTest {
 protected:
  void MakeReel() { MakeBoard({.columns = 1, .params = R"("spin": "OneMoveSlowdownSpin")"}); }
  BaseReelSpin& Spin() const { return *m_reels->GetReel(0).spin(); }
};

TEST_F(OneMoveSlowdownSpinTest, LandsWithoutAStopLineAndMarksNothingAsAppearing) {
  MakeReel();
  BaseReelSpin& spin = Spin();
  spin.m_SlowdownSpinRelativePosY = 0.4f;
  spin.m_EndSpinDuration = 0.2f;
  std::string log;
  for (const auto& [event, name] : {std::pair{&spin.onReady, "ready "},
                                    {&spin.onSpin, "spin "},
                                    {&spin.onSlowdownStart, "slow "},
                                    {&spin.onSlowdownReachedStopLine, "line "},
                                    {&spin.onSlowdownEnd, "landed "},
                                    {&spin.onEnd, "end "},
                                    {&spin.onNudgeStart, "nudge "},
                                    {&spin.onNudgeEnd, "nudged "},
                                    {&spin.onIdle, "idle"}}) {
    event->Subscribe(this, [&log, name] { log += name; });
  }
  std::vector<SymbolState> afterSlowdown;
  std::optional<float> lowestAfterSlowdown;
  spin.onSlowdownEnd.Subscribe(this, [&] {
    afterSlowdown = StatesOf(0);
    lowestAfterSlowdown =
        m_reels->GetReel(0).GetSymbolIncludeExtraSymbols(0).GetNode().LocalPosition().y;
  });

  // The nudge is still the engine's, events and all.
  Play({{3, 2, 1}}, {.nudgeCountArr = {-1}, .nudgeImmediately = true});
  EXPECT_EQ(log, "ready spin slow landed end nudge nudged idle");
  EXPECT_THAT(afterSlowdown, Each(NORMAL));
  // The one move ends past the rest position by the overshoot, which the end takes back.
  const float bottomBase = -kCell.y * static_cast<float>(m_reels->GetReel(0).symbolCount() - 1) / 2;
  ASSERT_TRUE(lowestAfterSlowdown);
  EXPECT_NEAR(*lowestAfterSlowdown, bottomBase + 0.4f, 0.001f);
  EXPECT_EQ(Shown(), (Grid{{3, 2, 1}}));
}

TEST_F(OneMoveSlowdownSpinTest, OneMoveTakesTheSlowdownLessWhatALateOrForcedStopUsedUp) {
  MakeReel();
  BaseReelSpin& spin = Spin();
  spin.m_SlowdownSpinDuration = 1.5f;
  spin.m_SlowdownSpinRelativePosY = 0.6f;  // The engine's two moves would not add up to 1.5 s.
  const struct {
    bool forced;
    float overTime;
    double seconds;
  } cases[] = {
      {false, 0.0f, 1.5}, {true, 0.0f, 1.0},  // Divided by the forced stop's speed of 1.5.
      {false, 0.7f, 0.8},                     // A stop that came 0.7 s late.
      {false, 2.0f, 0.0},                     // Nothing left: done at once.
      {true, 1.2f, 0.0},
  };
  double targetAt = 0;
  spin.onSlowdownStart.Subscribe(this, [&] { targetAt = Clock::Time(); });
  for (const auto& [forced, overTime, seconds] : cases) {
    SCOPED_TRACE(testing::Message() << forced << " " << overTime);
    spin.StartSpin();
    RunFor(0.5);
    const double start = Clock::Time();
    spin.StopSpin(forced, overTime);
    ASSERT_TRUE(RunUntil([&] { return spin.currentState() == SpinState::EndState; }));
    if (seconds > 0) {
      // The search for the target is taken out of the move, so the whole lasts as long.
      EXPECT_NEAR(Clock::Time() - start, seconds, 0.06);
    } else {
      // With nothing left, the move takes a single frame once the search has ended.
      EXPECT_LE(Clock::Time() - targetAt, 2.5 / 60);
    }
    ASSERT_TRUE(RunUntil([&] { return spin.currentState() == SpinState::IdleState; }));
  }
}

class OneShortAnticipationTest : public BoardTest {
 protected:
  static constexpr int S = kScatter;

  struct Seen {
    std::vector<int> reels;
    std::vector<float> delays;
  };

  Seen Anticipated(const Grid& first, const ReelStop& stop = {}) {
    Grid grid = Plain();
    std::ranges::copy(first, grid.begin());
    Seen seen;
    auto& effect = *m_reels->GetNode().Get<OneShortReelAccEffect>();
    Subscription listening = effect.onStartReelAcc.Subscribe(this, [&](int reel) {
      seen.reels.push_back(reel);
      seen.delays.push_back(m_reels->GetAdditionalDurationTime(reel));
    });
    Play(grid, stop);
    listening.Cancel();
    return seen;
  }
};

TEST_F(OneShortAnticipationTest, AnticipatesAtAStopOnlyWhileExactlyOneIsMissing) {
  const struct {
    std::string rule;
    Grid first;
    std::vector<int> expected;
  } cases[] = {
      // Two of three: each later reel waits, until a third ends the anticipation for good.
      {"", {{S, 1, 1}, {S, 1, 1}}, {2, 3, 4}},
      {"", {{S, 1, 1}, {S, 1, 1}, {1, S, 1}}, {2}},
      {"", {{S, 1, 1}, {1, 1, 1}, {1, 1, S}}, {3, 4}},
      // A reel without one breaks the sequence.
      {R"("ignoreSequence": false)", {{S, 1, 1}, {1, 1, 1}, {1, 1, S}}, {}},
      // The last reel has no reel after it.
      {"", {{S, 1, 1}, {1, 1, 1}, {1, 1, 1}, {S, 1, 1}}, {4}},
      {R"("accStartCount": 5)", {{S, 1, 1}, {S, 1, 1}, {S, 1, 1}, {S, 1, 1}}, {4}},
      // A rule whose column is off for the next reel goes on to the next stop.
      {R"("enabledColumns": [true, true, false, true, true])", {{S, 1, 1}, {S, 1, 1}}, {3, 4}},
  };
  for (const auto& [rule, first, expected] : cases) {
    SCOPED_TRACE(rule);
    MakeBoard({.params = R"("anticipation": "OneShortReelAccEffect")", .rule = rule});
    const Seen seen = Anticipated(first);
    EXPECT_EQ(seen.reels, expected);
    for (const float delay : seen.delays) EXPECT_FLOAT_EQ(delay, 1.6f);
  }
}

TEST_F(OneShortAnticipationTest, ForcedStopsAndFirstReelsShowNothingAndLeaveNoDelay) {
  MakeBoard({.params = R"("anticipation": "OneShortReelAccEffect")"});
  auto& effect = *m_reels->GetNode().Get<OneShortReelAccEffect>();
  // Nothing before the first reel stops, even where it would always anticipate, and sticky
  // symbols count only as their reels stop.
  effect.accType = ReelAccEffect::ReelAccType::ALWAYS;
  m_reels->GetReel(1).AddStickySymbol(0, S, false);
  m_reels->GetReel(2).AddStickySymbol(0, S, false);
  effect.includeStickySymbols = true;
  EXPECT_EQ(Anticipated({}).reels, (std::vector<int>{3, 4}));
  m_reels->GetReel(1).RemoveAllStickySymbols();
  m_reels->GetReel(2).RemoveAllStickySymbols();
  effect.includeStickySymbols = false;

  EXPECT_EQ(Anticipated({{S, 1, 1}, {S, 1, 1}}, {.forceStop = true}).reels, std::vector<int>{});

  // The stop is forced while reel 1 lands: the effect still shows on reel 2, without the delay.
  Subscription forcing = m_reels->onSlowdownStart.Subscribe(this, [&](int reel, Reel&) {
    if (reel == 1) m_reels->StopSpin(true);
  });
  const Seen seen = Anticipated({{S, 1, 1}, {S, 1, 1}});
  forcing.Cancel();
  EXPECT_EQ(seen.reels, std::vector<int>{2});
  for (int reel = 0; reel < m_reels->GetCount(); ++reel) {
    EXPECT_EQ(m_reels->GetAdditionalDurationTime(reel), 0) << reel;
  }
  EXPECT_FALSE(m_reels->GetNode().Children().back()->IsActiveSelf());

  effect.AddBlockInfoIndex(0);
  EXPECT_EQ(Anticipated({{S, 1, 1}, {S, 1, 1}}).reels, std::vector<int>{});
  effect.RemoveBlockInfoIndex(0);
  EXPECT_EQ(Anticipated({{S, 1, 1}, {S, 1, 1}}).reels, (std::vector<int>{2, 3, 4}));
  EXPECT_TRUE(effect.ContainsSymbol(m_reels->GetReel(0), S, {true, true, true}, false));
  EXPECT_FALSE(effect.ContainsSymbol(m_reels->GetReel(0), S, {false, false, false}, false));
  EXPECT_FALSE(effect.ContainsSymbol(m_reels->GetReel(0), kWild, {true, true, true}, false));
}

}  // namespace
}  // namespace lumora
