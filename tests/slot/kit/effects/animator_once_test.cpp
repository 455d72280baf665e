#include "slot/kit/effects/animator_once.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/animation/animator.h"
#include "platform/scene/clock.h"
#include "tests/support/framework_test.h"

namespace lumora {
namespace {

class PlayCurrentStateOnceTest : public FrameworkTest {
 protected:
  Routine Play(Ref<Animator> animator) {
    co_await Inline(PlayCurrentStateOnce(animator));
    m_endedAt = Clock::Time();
  }

  std::optional<double> m_endedAt;
};

// The intro's clip plays once, and the animator is left off; a state without a clip ends it at
// once, and so does no animator at all.
TEST_F(PlayCurrentStateOnceTest, TheAnimatorPlaysItsStateOnceAndStopsThere) {
  Node& node =
      Build(R"({"name": "Machine", "components": {"Animator": {"enabled": false, "states": {
    "intro": {"length": 0.5, "then": "stop"}, "stop": {}}}}})");
  const Ref<Animator> animator = node.Get<Animator>();
  const double start = Clock::Time();
  StartRoutine(*this, Play(animator));
  EXPECT_TRUE(animator->IsEnabled());
  ASSERT_TRUE(RunUntil([this] { return m_endedAt.has_value(); }, 5));
  EXPECT_NEAR(*m_endedAt - start, 0.5, 0.05);
  EXPECT_FALSE(animator->IsEnabled());
  EXPECT_TRUE(animator->IsIn("stop"));

  m_endedAt.reset();
  StartRoutine(*this, Play(nullptr));
  EXPECT_TRUE(m_endedAt.has_value());
}

}  // namespace
}  // namespace lumora
