/*
 * Checks the countdowns that RemainTimeChecker keeps by type: how they tick, tell their listeners,
 * complete and are dropped. The fixture records what a listener receives as text. It starts half a
 * second off the passes, so RunFor(n) covers n of them.
 */
#include "app/core/countdown/remain_time_checker.h"

#include <gmock/gmock.h>

#include "platform/scene/clock.h"
#include "tests/support/platform_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using enum RemainTimeType;

class CountdownTest : public PlatformTest {
 protected:
  // Half a second after a pass, so that each whole second from here holds one.
  CountdownTest() { RunFor(0.5); }

  RemainTimeChecker::RemainTimeListener Recorder() {
    return {this, [this](const Remaintime& time) { m_seen.push_back(time.ToString()); }};
  }

  RemainTimeChecker& m_checker = Node::Create("Root").Add<RemainTimeChecker>();
  std::vector<std::string> m_seen;
};

TEST_F(CountdownTest, ShowsZeroThenCompletesAndIsDropped) {
  m_checker.AddListener(DailyBonus, 3, Recorder());
  m_checker.AddListener(DailyBonus, Recorder());
  RunFor(7);
  // The first pass already takes one off, so 3 is never heard, and 0 is shown for a pass of its
  // own before the expiry. Each text comes once although the recorder was added twice.
  EXPECT_THAT(m_seen,
              ElementsAre("DailyBonus:2", "DailyBonus:1", "DailyBonus:0", "DailyBonus Expired"));
  EXPECT_FALSE(m_checker.Get(DailyBonus));
}

TEST_F(CountdownTest, ZeroIsIgnoredAndANegativeValueCompletes) {
  m_checker.AddListener(Challenge, 0, Recorder());
  EXPECT_FALSE(m_checker.ContainsKey(Challenge));

  m_checker.Set(Challenge, 100);
  // Held here so that its state can still be read after the checker has dropped it.
  const auto countdown = m_checker.Get(Challenge);
  m_checker.Set(Challenge, 0);
  RunFor(1);
  // Setting 0 neither stopped nor restarted the running countdown, which went from 100 to 99.
  EXPECT_EQ(countdown->Second, 99);

  m_checker.Set(Challenge, -5);
  // Completion is immediate, but the entry is removed only by the next pass.
  EXPECT_TRUE(countdown->IsComplete);
  RunFor(1);
  EXPECT_FALSE(m_checker.ContainsKey(Challenge));
  EXPECT_TRUE(m_seen.empty());
}

TEST_F(CountdownTest, AListenerMayRestartItsCountdownStartAnotherAndLeave) {
  m_checker.Set(DailyBonus, -1);
  m_checker.AddListener(DailyBonus, {this, [this] {
                                       m_checker.Set(DailyBonus, 10);
                                       m_checker.Set(LuckyBall, 10);
                                       m_checker.RemoveListener(DailyBonus, this);
                                     }});
  RunFor(3);
  // The first pass calls the listener and the other two tick, 10 - 2 = 8. A countdown started
  // inside a pass does not lose a second to that same pass.
  EXPECT_EQ(m_checker.Get(DailyBonus)->Second, 8);
  EXPECT_EQ(m_checker.Get(LuckyBall)->Second, 8);
}

TEST_F(CountdownTest, StandsStillWithGameTime) {
  m_checker.Set(ShopBonus, 10);
  Clock::SetTimeScale(0);
  RunFor(3);
  EXPECT_EQ(m_checker.Get(ShopBonus)->Second, 10);
}

}  // namespace
}  // namespace lumora
