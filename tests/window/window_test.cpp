#include "platform/window/window.h"

#include <fmt/format.h>

#include <cstdlib>

#include "platform/scene/clock.h"
#include "platform/scene/scene_graph.h"
#include "platform/scene/screen.h"
#include "tests/support/platform_test.h"
#include "tests/support/sample_scene.h"

namespace lumora {
namespace {

constexpr const char* kTitle = "WindowTest";
constexpr double kPatienceSeconds = 60;

class WindowTest : public PlatformTest {
 protected:
  // Acts on the window from outside the process, through the X server.
  static void Act(const std::string& commands) {
    EXPECT_EQ(std::system(fmt::format("xdotool search --name {} {}", kTitle, commands).c_str()), 0);
  }

  Routine ResizeAndClickSpin() {
    co_await RealSeconds(0.2f);
    Act("windowsize %1 667 375");
    co_await Until([] { return Screen::Size() == Vec2(667, 375); });
    co_await RealSeconds(0.2f);
    // At half the design size the button's centre is 166 right of the middle, 30 above the bottom.
    Act("mousemove --window %1 499 345 click 1");
  }
};

TEST_F(WindowTest, ARealClickPressesAButtonOfTheResizedWindow) {
  Build(SampleScene());
  const Ref<Node> popup = SceneGraph::Get().Find("Canvas")->Find("BigWin");
  ASSERT_FALSE(popup->IsActiveSelf());

  StartRoutine(*this, ResizeAndClickSpin());
  OnPhase(Phase::Watch).Subscribe(this, [&] {
    if (popup->IsActiveSelf() || Clock::RealTime() > kPatienceSeconds) m_runtime->RequestQuit();
  });
  RunInWindow(*m_runtime, kTitle);
  EXPECT_TRUE(popup->IsActiveSelf());
}

}  // namespace
}  // namespace lumora
