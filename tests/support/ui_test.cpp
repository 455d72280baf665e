/*
 * Turns a test's pointer and keyboard actions into calls on the shared `InputFeed`, each followed
 * by a `Step` that lets the running program see them. Press and release fall in separate steps, so
 * a click takes two and a drag takes two more than its `frames`.
 */
#include "tests/support/ui_test.h"

#include "platform/ui/hit_test.h"

namespace lumora {
namespace {

InputFeed& Feed() { return Service<InputFeed>(); }

}  // namespace

Node& UiTest::BuildCanvas(const std::string& children) {
  return Build(
      R"({"name": "Canvas", "components": {"Canvas": {"mode": "Overlay"}}, "children": [)" +
      children + "]}");
}

void UiTest::Click(const Ref<Node>& target) {
  const std::optional<Vec2> point = FindClickPoint(*target);
  ASSERT_TRUE(point) << target->Path() << " cannot be clicked";
  ClickAt(*point);
}

void UiTest::ClickAt(Vec2 screenPoint) {
  PressAt(screenPoint);
  Release();
}

void UiTest::MoveTo(Vec2 screenPoint) {
  Feed().MovePointer(screenPoint);
  Step();
}

void UiTest::PressAt(Vec2 screenPoint) {
  Feed().MovePointer(screenPoint);
  Feed().PressPointer();
  Step();
}

void UiTest::Release() {
  Feed().ReleasePointer();
  Step();
}

void UiTest::Drag(Vec2 from, Vec2 to, int frames) {
  PressAt(from);
  // Counting from 1 skips `from`, already pressed, and ends on `to`: 4 frames give 0.25, 0.5, 0.75
  // and 1.
  for (int frame = 1; frame <= frames; ++frame) {
    MoveTo(Lerp(from, to, static_cast<float>(frame) / static_cast<float>(frames)));
  }
  Release();
}

void UiTest::Press(Key key) {
  Feed().PressKey(key);
  Step();
  Feed().ReleaseKey(key);
  Step();
}

void UiTest::Type(const std::string& text) {
  Feed().TypeText(text);
  Step();
}

}  // namespace lumora
