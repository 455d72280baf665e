/*
 * Puts the app's controls on one canvas and works them by clicks, values and the passing of time.
 * The constructor builds the canvas and runs one step, and each test then picks its controls by
 * path. The frame rate is fixed, so that the short time spans in the checks mean the same number
 * of frames on each run.
 */
#include <gmock/gmock.h>

#include "app/framework/widgets/async_button.h"
#include "app/framework/widgets/point_event_trigger.h"
#include "app/framework/widgets/vesk_slider.h"
#include "app/framework/widgets/vesk_toggle.h"
#include "platform/scene/clock.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "tests/support/screenshot.h"
#include "tests/support/ui_test.h"

namespace lumora {
namespace {

class ControlsTest : public UiTest {
 protected:
  ControlsTest() {
    Clock::SetTargetFrameRate(60);
    m_canvas = BuildCanvas(R"(
      {"name": "Backdrop", "extends": "kit/ui/backdrop"},
      {"name": "Switch", "extends": "kit/app/switch", "position": [-100, 180]},
      {"name": "SwitchedOn", "extends": "kit/app/switch", "params": {"isOn": true},
       "position": [100, 180]},
      {"name": "Gauge", "extends": "kit/app/gauge", "params": {"value": 0.8}, "position": [0, 80]},
      {"name": "Meter", "extends": "kit/app/gauge", "params": {"value": 0.8, "color": "blue"},
       "components": {"VeskSlider": {"_enableDecrease": true}}},
      {"name": "Send", "extends": "kit/ui/button", "position": [0, -120],
       "components": {"AsyncButton": {"_pendingObject": "Spinner"},
                      "PointEventTrigger": {"allowEvents": ["Down"]}},
       "children": [{"name": "Spinner", "extends": "kit/app/spinner"}]},
      {"name": "Spark", "components": {"AutoDestroyer": {"TimeBeforeDestruction": 1}}})");
    Step();
  }

  // Expects both the path and the component to exist: neither reference is checked before it is
  // followed.
  template <class T>
  T& Get(const char* path) const {
    return *m_canvas->Find(path)->Get<T>();
  }
  // The flag is a parameter, which the coroutine keeps in its own frame for use after the wait of
  // one second.
  static Routine Work(bool fails) {
    co_await Seconds(1);
    if (fails) throw Fault("The job failed");
  }

  Ref<Node> m_canvas;
};

TEST_F(ControlsTest, ASwitchFollowsItsToggleUnlessPaused) {
  auto& toggle = Get<VeskToggle>("Switch");
  const Node& knob = *m_canvas->Find("Switch/Knob");
  EXPECT_EQ(Get<Image>("Switch/On").Alpha(), 0);
  toggle.Pause();
  Click(toggle);
  RunFor(1);
  // The click went to the toggle, but a paused switch leaves its knob on the left, at -36.
  EXPECT_EQ(knob.LocalPosition().x, -36);

  toggle.Resume();
  // Resuming does not make the knob jump; it travels to the other side during the frames that
  // follow.
  EXPECT_EQ(knob.LocalPosition().x, -36);
  RunFor(1);
  EXPECT_EQ(knob.LocalPosition().x, 36);
  EXPECT_EQ(Get<Image>("Switch/On").Alpha(), 1);
  EXPECT_FALSE(m_canvas->Find("Switch/OffLabel")->IsActiveSelf());
}

TEST_F(ControlsTest, AGaugeWrapsRoundToALowerValueUnlessItMayDecrease) {
  std::vector<double> laps;
  const double start = Clock::Time();
  for (const char* name : {"Gauge", "Meter"}) {
    Get<VeskSlider>(name).OnAchieved.Subscribe(this,
                                               [&] { laps.push_back(Clock::Time() - start); });
    Get<VeskSlider>(name).SetValue(0.3f);
  }
  RunFor(0.3);
  // One lap is reported, by the gauge: from 0.8 it first fills the remaining 0.2, reports at full
  // and then rises from empty to 0.3. The meter may decrease, goes straight down and reports
  // nothing.
  EXPECT_THAT(laps, testing::ElementsAre(testing::DoubleNear(0.08, 0.02)));
  EXPECT_EQ(Get<Slider>("Gauge").Value(), 0.3f);
  EXPECT_EQ(Get<Slider>("Meter").Value(), 0.3f);
  Shot("controls");

  auto& gauge = Get<VeskSlider>("Gauge");
  // The second argument of 0 sets the value without any animation. The percentage is cut off, not
  // rounded, so 0.999 shows 99 and not 100.
  gauge.SetValue(0.999f, 0);
  EXPECT_EQ(Get<Text>("Gauge/Percent").GetText(), "99 %");
  gauge.SetValue(1.5f);
  RunFor(0.3);
  // A value above 1 fills the bar and stops there, which adds one more lap to the first.
  EXPECT_EQ(laps.size(), 2u);

  // From full to empty the bar has no way to go.
  gauge.SetValue(0);
  RunFor(0.3);
  EXPECT_EQ(Get<Text>("Gauge/Percent").GetText(), "0 %");
}

TEST_F(ControlsTest, AnAsyncButtonIsLockedUntilItsJobEndsHoweverThatEnds) {
  auto& button = Get<AsyncButton>("Send");
  for (const bool fails : {false, true}) {
    // The button gets a function that makes the job, so a click starts a new routine.
    button.AsyncJob = [fails] { return Work(fails); };
    Click(button);
    EXPECT_FALSE(button.Button->Interactable());
    EXPECT_TRUE(m_canvas->Find("Send/Spinner")->IsActiveSelf());
    RunFor(1.2);
    EXPECT_TRUE(button.Button->Interactable());
    // A job that throws unlocks the button like one that succeeds, and its fault is still reported
    // once.
    EXPECT_EQ(TakeFaults().size(), fails ? 1u : 0u);
  }

  // Without a job nothing ends the lock, so the button is still busy after five seconds; switching
  // off its node is what releases it.
  button.AsyncJob = nullptr;
  Click(button);
  RunFor(5);
  EXPECT_FALSE(Get<Image>("Send").IsEnabled());
  button.SetNodeActive(false);
  EXPECT_TRUE(button.Button->Interactable());
}

TEST_F(ControlsTest, ATriggerRaisesOnlyWhatItAllows) {
  auto& trigger = Get<PointEventTrigger>("Send");
  std::string heard;
  trigger.OnDown.Subscribe(this, [&] { heard += "down"; });
  trigger.OnClick.Subscribe(this, [&] { heard += "click"; });
  Click(trigger);
  // A click presses and lets go, but allowEvents lists Down alone, so OnClick stays silent.
  EXPECT_EQ(heard, "down");
}

TEST_F(ControlsTest, AnAutoDestroyerWaitsItsTime) {
  // The constructor's step adds a sixtieth of a second: about 0.92 seconds have passed at the
  // first check and 1.12 at the second, on either side of the limit of 1.
  RunFor(0.9);
  EXPECT_TRUE(m_canvas->Find("Spark"));
  RunFor(0.2);
  EXPECT_FALSE(m_canvas->Find("Spark"));
}

}  // namespace
}  // namespace lumora
