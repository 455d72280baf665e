/*
 * Sets up a camera, a screen with a row of pictures and the popup stack, and keeps references to
 * the stack's manager and its dim panel for derived tests. After an opening or closing they call
 * Settle before they look at the result.
 */
#pragma once

#include "app/framework/popups/custom_popup_manager.h"
#include "platform/ui/image.h"
#include "tests/support/framework_test.h"

namespace lumora {

// The kit's popup stack over a backdrop.
class PopupStackTest : public FrameworkTest {
 protected:
  // Has to be longer than the opening and closing animations, or the checks after Settle would see
  // a popup halfway.
  static constexpr double kSettleSeconds = 0.5;

  PopupStackTest() {
    Build(R"({"children": [
      {"name": "Camera", "position": [0, 0, -10], "components": {"Camera": {"layers": ["UI"]}}},
      {"name": "Screen", "extends": "kit/ui/canvas", "children": [
        {"name": "Backdrop", "extends": "kit/ui/backdrop"},
        {"repeat": ["🍒", "🔔", "💎", "🍀", "🦁", "👑"], "name": "Symbol${i}",
         "extends": "kit/ui/picture", "params": {"picture": "${item}"},
         "position": ["${(i - 2.5) * 220}", 0], "size": [150, 150]}]}]})");
    m_stack = Build(R"({"extends": "kit/app/popup_stack"})").Get<CustomPopupManager>();
    m_dim = m_stack->GetNode().Find("Canvas/Popups/Dim")->Get<Image>();
  }

  void Settle() { RunFor(kSettleSeconds); }

  Ref<CustomPopupManager> m_stack;
  Ref<Image> m_dim;
};

}  // namespace lumora
