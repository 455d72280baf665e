/*
 * Spins a prize wheel built from kit templates and checks where it stops, how its pointer moves
 * and which events it sends. The fixture holds one wheel at a time, and Use points it at another
 * when a test needs a different template. Parts are looked up by node path, so the tests depend on
 * the node names in those templates. A spin is started first, and the test then waits with a time
 * limit for the state it expects.
 */
#include "features/bonus/wheel/wheel_module.h"

#include <gmock/gmock.h>

#include <cmath>

#include "platform/physics/collider.h"
#include "platform/scene/clock.h"
#include "tests/support/platform_test.h"
#include "tests/support/screenshot.h"

namespace lumora {
namespace {

using testing::ElementsAre;

constexpr int kSegments = 8;

class WheelModuleTest : public PlatformTest {
 protected:
  WheelModuleTest() {
    Use(Build(R"({"children": [
      {"name": "Camera", "position": [0, 0, -10], "components": {"Camera": {"layers": ["UI"]}}},
      {"extends": "kit/ui/canvas", "children": [{"extends": "kit/features/wheel"}]}]})"));
  }

  // Does not remove the earlier wheel from the scene; a test that wants it out of the way switches
  // it off first.
  void Use(Node& root) {
    m_wheel = root.GetInChildren<WheelModule>();
    Step();
  }
  Node& Part(const char* path) { return *m_wheel->GetNode().Find(path); }
  float AngleOf(const char* path) { return Part(path).LocalRotation().z; }
  bool ArePinsSolid() { return Part("Disc/Spoke0/Pin").Get<Collider>()->IsEnabled(); }
  bool ComesToRest(double limit = 10) {
    return RunUntil([this] { return !m_wheel->IsSpinning(); }, limit);
  }

  Ref<WheelModule> m_wheel;
};

TEST_F(WheelModuleTest, RestsOnEverySegmentWheneverTheResultComes) {
  for (int index = 0; index < kSegments; ++index) {
    for (const bool late : {false, true}) {
      for (const bool skipped : {false, true}) {
        SCOPED_TRACE(testing::Message() << index << " late " << late << " skipped " << skipped);
        // A late spin starts without a segment and has to keep turning until SetResultIndex names
        // one.
        const RoutineHandle spin = m_wheel->StartSpin(late ? std::nullopt : std::optional(index));
        if (skipped) m_wheel->Skip();
        if (late) {
          // 8 seconds is the limit within which a spin with a known result must rest, so a wheel
          // still turning now is waiting for its result, even after a Skip.
          ASSERT_FALSE(ComesToRest(8));
          m_wheel->SetResultIndex(index);
        }
        ASSERT_TRUE(ComesToRest(skipped ? 2 : 8));
        EXPECT_FALSE(spin.IsRunning());
        // Eight segments share 360 degrees: index 3 rests at 135, and index 7 must read 315, not
        // -45.
        EXPECT_FLOAT_EQ(AngleOf("Disc"), index * 45.0f);

        // The label of the winning segment must also stand straight above the hub, which the angle
        // alone would not show.
        const Vec3 label =
            Part(("Disc/Segment" + std::to_string(index) + "/Label").c_str()).WorldPosition();
        EXPECT_NEAR(label.x, Part("Hub").WorldPosition().x, 0.01);
        EXPECT_GT(label.y, Part("Hub").WorldPosition().y);
      }
    }
  }
  Shot("wheel");
}

TEST_F(WheelModuleTest, ThePointerIsKickedAtSpeedAndStruckByPinsWhenSlow) {
  for (const bool inWorld : {false, true}) {
    SCOPED_TRACE(inWorld);
    if (inWorld) {
      m_wheel->SetNodeActive(false);
      Use(Build(R"({"extends": "kit/features/world_wheel"})"));
    }
    std::vector<std::string> events;
    double stopStart = 0;
    m_wheel->OnStopStart.Subscribe(this,
                                   [&] { events.push_back("stop"), stopStart = Clock::Time(); });
    m_wheel->OnStopAutoClack.Subscribe(this, [&] { events.push_back("pins"); });
    m_wheel->OnWheelComplete.Subscribe(this, [&] { events.push_back("rest"); });
    const auto swings = [&] { return RunUntil([&] { return AngleOf("Pointer") > 12; }, 1); };
    const auto hangs = [&] {
      return RunUntil([&] { return std::abs(AngleOf("Pointer")) < 3; }, 3);
    };

    const double start = Clock::Time();
    m_wheel->StartSpin(3);
    RunFor(1);
    // The pins are not solid at speed, so the swing seen next cannot come from hitting them.
    EXPECT_FALSE(ArePinsSolid());
    EXPECT_TRUE(swings());

    ASSERT_TRUE(RunUntil([&] { return ArePinsSolid(); }));
    EXPECT_TRUE(hangs());
    EXPECT_TRUE(swings());

    ASSERT_TRUE(ComesToRest());
    EXPECT_TRUE(hangs());
    // The exact list also fails on a missing or repeated event.
    EXPECT_THAT(events, ElementsAre("stop", "pins", "rest"));
    EXPECT_GT(stopStart - start, 2);
  }
}

TEST_F(WheelModuleTest, RefusesASegmentThatItDoesNotHave) {
  // Segments run from 0 to 7, so 8 is the first one out of range.
  EXPECT_FALSE(m_wheel->StartSpin(kSegments).IsRunning());
  EXPECT_FALSE(m_wheel->IsSpinning());

  m_wheel->StartSpin();
  EXPECT_FALSE(m_wheel->SetResultIndex(-1));
  // The refused -1 leaves the spin without a result, so it is still turning after 10 seconds.
  EXPECT_FALSE(ComesToRest());
  m_wheel->SetNodeActive(false);
  EXPECT_FALSE(m_wheel->IsSpinning());
}

TEST_F(WheelModuleTest, NeedsNeitherAPointerNorTimeToStop) {
  // With no indicator to move and an end curve of 0 seconds, the disc must still land on 5 * 45 =
  // 225.
  Use(Build(R"({"extends": "kit/features/world_wheel", "components": {"WheelModule":
                {"_indicator": null, "_endCurves": [{"duration": 0}]}}})"));
  m_wheel->OffIndicator();
  m_wheel->StartSpin(5);
  ASSERT_TRUE(ComesToRest(3));
  EXPECT_FLOAT_EQ(AngleOf("Disc"), 225);
  EXPECT_TRUE(ArePinsSolid());
}

}  // namespace
}  // namespace lumora
