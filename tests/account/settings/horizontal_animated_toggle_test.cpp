/*
 * Checks that a tap flips the toggle and tells its subscribers, unless a click action has been
 * set.
 */
#include "account/settings/horizontal_animated_toggle.h"

#include "platform/animation/animator.h"
#include "tests/support/ui_test.h"

namespace lumora {
namespace {

using HorizontalAnimatedToggleTest = UiTest;

TEST_F(HorizontalAnimatedToggleTest, FlipsOnATapAndOnlyStoresWhileInactive) {
  Node& node = BuildCanvas(R"({"size": [100, 50], "components": {
    "GraphicCast": {}, "Animator": {}, "HorizontalAnimatedToggle": {"onAtAwake": true}}})")
                   .Child(0);
  const Ref<HorizontalAnimatedToggle> toggle = node.Get<HorizontalAnimatedToggle>();
  std::vector<bool> heard;
  toggle->OnValueChanged.Subscribe(&node, [&heard](bool on) { heard.push_back(on); });
  Click(node);
  EXPECT_FALSE(node.Get<Animator>()->GetBool("isOn"));

  // A value set on an inactive node is kept and reaches the animator by the time the node is
  // active again.
  node.SetActive(false);
  toggle->SetIsOn(true);
  node.SetActive(true);
  EXPECT_TRUE(node.Get<Animator>()->GetBool("isOn"));

  int taps = 0;
  toggle->SetClickAction({&node, [&taps] { ++taps; }});
  Click(node);
  EXPECT_EQ(taps, 1);
  // Only the first tap was heard: neither SetIsOn nor the tap taken by the click action raised the
  // event.
  EXPECT_EQ(heard, std::vector<bool>{false});
}

}  // namespace
}  // namespace lumora
