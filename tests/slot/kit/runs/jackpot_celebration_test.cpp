/*
 * Runs a JackpotCelebration frame by frame and reads its order from a log. Each step callback
 * appends an entry, so the tests can compare the whole sequence: start, count, end, popup, closed.
 * Two flags drive the show from outside: `m_skip` is the player's stop, and `m_closed` lets the
 * popup's routine end.
 */
#include "slot/kit/runs/jackpot_celebration.h"

#include <gmock/gmock.h>

#include "framework/sound/sound_manager.h"
#include "platform/animation/particle_emitter.h"
#include "platform/scene/clock.h"
#include "tests/support/framework_test.h"

namespace lumora {
namespace {

// Takes a pointer so that each check reads the fixture's flag afresh. A bool passed by value would
// keep its first value, and the popup would never close.
Routine WaitUntilSet(const bool* done) {
  co_await Until([done] { return *done; });
}

class JackpotCelebrationTest : public FrameworkTest {
 protected:
  JackpotCelebrationTest() : m_coins(Node::Create("PopCoin").Add<ParticleEmitter>()) {
    // Starts hidden, so that finding the node active later proves that the show turned it on.
    m_coins->GetNode().SetActive(false);
    SoundManager::Instance().PlayBGM(SoundClip::Silence(60));
  }

  JackpotStage Stage(float skipIgnoredFor = 0, int plays = 1) const {
    return {.coinBurst = m_coins,
            .fanfare = {"fanfare", SoundClip::Silence(2)},
            .fanfarePlays = plays,
            .pausesMusic = true,
            .skipIgnoredFor = skipIgnoredFor};
  }
  JackpotCelebration::Steps Steps() {
    return {.onStart = [this] { m_log.push_back("start"); },
            .count = [this](float seconds) { m_log.push_back("count " + std::to_string(seconds)); },
            .beforePopup = [this] { m_log.push_back("end"); },
            .popup =
                [this] {
                  m_log.push_back("popup");
                  return WaitUntilSet(&m_closed);
                },
            .afterPopup = [this] { m_log.push_back("closed"); }};
  }
  // Steps until the log has `entries`, for at most `seconds`; the seconds that it took.
  double StepUntilLogged(size_t entries, double seconds) {
    double elapsed = 0;
    // The time limit keeps a missing entry from hanging the test: the loop gives up and the
    // expectations after it fail.
    while (m_log.size() < entries && elapsed < seconds) {
      Step();
      elapsed += Clock::Delta();
    }
    return elapsed;
  }

  Ref<ParticleEmitter> m_coins;
  std::vector<std::string> m_log;
  bool m_skip = false;
  bool m_closed = false;
};

TEST_F(JackpotCelebrationTest, CountsOverTheFanfareThenOpensThePopup) {
  m_skip = true;  // A stop from before the show is not this show's.
  // The show works on `m_skip` itself, not on a copy: it clears the flag on starting, and a test
  // stops it by setting the flag again.
  JackpotCelebration show(Stage(), m_skip);
  StartRoutine(*this, show.Celebrate(Steps()));
  EXPECT_EQ(m_log, (std::vector<std::string>{"start", "count 2.000000"}));
  EXPECT_FALSE(m_skip);
  EXPECT_TRUE(m_coins->GetNode().IsActiveSelf());
  EXPECT_TRUE(m_coins->IsPlaying());
  EXPECT_TRUE(SoundManager::Instance().HasFX("fanfare"));
  EXPECT_TRUE(SoundManager::Instance().IsPauseBGM());

  // One play of the 2 s fanfare gives a 2 s count, after which "end" and "popup" are logged
  // together as entries 3 and 4. The 5 s are only the limit.
  EXPECT_NEAR(StepUntilLogged(4, 5), 2, 0.05);
  EXPECT_EQ(m_log.back(), "popup");
  EXPECT_FALSE(SoundManager::Instance().HasFX("fanfare"));
  EXPECT_TRUE(m_coins->GetNode().IsActiveSelf());  // Until the popup has closed.
  // The popup waits for `m_closed`, so frames alone add no fifth entry.
  Step(30);
  EXPECT_EQ(m_log.size(), 4);
  m_closed = true;
  Step(2);
  EXPECT_EQ(m_log.back(), "closed");
  EXPECT_FALSE(m_coins->GetNode().IsActiveSelf());
  EXPECT_FALSE(SoundManager::Instance().IsPauseBGM());
}

TEST_F(JackpotCelebrationTest, AStopEndsTheCountUnlessItComesInTheForgottenFirstSeconds) {
  JackpotCelebration show(Stage(/*skipIgnoredFor=*/1, /*plays=*/3), m_skip);
  StartRoutine(*this, show.Celebrate(Steps()));
  // Three plays of the 2 s clip: 3 * 2 = 6.
  EXPECT_EQ(show.seconds(), 6);
  Step(30);
  m_skip = true;  // Half a second in: forgotten.
  Step(2);
  EXPECT_FALSE(m_skip);
  EXPECT_EQ(m_log.size(), 2);
  // With the 32 frames before, about 1.5 s have passed, which is beyond the ignored first second,
  // so the next stop counts.
  Step(60);
  m_skip = true;
  Step(2);
  // The counts complete at once, and the popup opens.
  EXPECT_EQ(m_log, (std::vector<std::string>{"start", "count 6.000000", "count 0.000000", "end",
                                             "popup"}));
  EXPECT_LT(show.elapsed(), 2);
}

TEST_F(JackpotCelebrationTest, WithoutAForgottenPartAnyStopEndsTheCount) {
  JackpotCelebration show(Stage(), m_skip);
  StartRoutine(*this, show.Celebrate(Steps()));
  Step(3);
  m_skip = true;
  Step(2);
  EXPECT_EQ(m_log.back(), "popup");
  // Entries 0 and 1 are "start" and the 2 s count. The stop calls the count step again with 0
  // seconds to complete it.
  EXPECT_EQ(m_log[2], "count 0.000000");
}

}  // namespace
}  // namespace lumora
