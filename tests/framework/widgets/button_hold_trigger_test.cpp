/*
 * Presses a button on a small canvas and counts how often its hold trigger succeeds, breaking the
 * press midway by release, by leaving the button or by disabling it.
 */
#include "framework/widgets/button_hold_trigger.h"

#include "platform/ui/button.h"
#include "tests/support/ui_test.h"

namespace lumora {
namespace {

using ButtonHold = UiTest;

TEST_F(ButtonHold, OnlyAnUnbrokenPressOfAnInteractableButtonSucceeds) {
  constexpr Vec2 kOnButton{667, 375};
  Node& canvas = BuildCanvas(
      R"({"size": [100, 100], "components": {"Image": {}, "Button": {}, "ButtonHoldTrigger": {}}})");
  const Ref<ButtonHoldTrigger> trigger = canvas.GetInChildren<ButtonHoldTrigger>();
  int successes = 0;
  trigger->onSuccessEvent.Subscribe(this, [&] { ++successes; });
  // Nothing has succeeded at 0.9 s, when `midway` runs; a press left alone succeeds by 2.4 s.
  const auto hold = [&](const std::function<void()>& midway) {
    PressAt(kOnButton);
    RunFor(0.9);
    EXPECT_TRUE(trigger->holding.Get());
    midway();
    RunFor(1.5);
    Release();
  };

  hold([&] { Release(); });
  hold([&] { MoveTo({10, 10}); });
  hold([&] { trigger->button->SetInteractable(false); });
  EXPECT_EQ(successes, 0);
  // The third hold left the button disabled, which would spoil the last one.
  trigger->button->SetInteractable(true);
  hold([] {});
  EXPECT_EQ(successes, 1);
}

}  // namespace
}  // namespace lumora
