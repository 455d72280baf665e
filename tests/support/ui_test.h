#pragma once

#include <string>

#include "platform/input/input.h"
#include "tests/support/platform_test.h"

namespace lumora {

// A run with a player's hands. Each action steps the frames that it takes.
class UiTest : public PlatformTest {
 protected:
  // An overlay canvas in which a design pixel is a screen pixel, with `children` (the items of a
  // JSON list) below it.
  Node& BuildCanvas(const std::string& children = "");

  // Clicks where `target` would receive it; fails the test when there is no such point.
  void Click(const Ref<Node>& target);
  void Click(const Ref<Component>& target) { Click(target->GetNode()); }
  void ClickAt(Vec2 screenPoint);

  void MoveTo(Vec2 screenPoint);
  void PressAt(Vec2 screenPoint);
  void Release();
  // Presses, moves in equal steps, one a frame, and releases.
  void Drag(Vec2 from, Vec2 to, int frames = 10);

  void Press(Key key);
  void Type(const std::string& text);
};

}  // namespace lumora
