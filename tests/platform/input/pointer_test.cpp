/*
 * Drives a simulated pointer and keyboard through whole frames and checks which handlers hear of
 * it, and in what order. Recorder components write their node's name and the event into one log
 * that the fixture owns; a test acts, then takes the log and compares it. The fixture's canvas
 * holds a small picture inside a larger one, so that events can pass from child to parent.
 */
#include "platform/input/pointer.h"

#include <gmock/gmock.h>

#include "platform/ui/canvas.h"
#include "platform/ui/hit_test.h"
#include "tests/support/ui_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Log = std::vector<std::string>;

// Lies over both Inner and Outer. A point 150 to the right is past Inner's half width of 50 but
// within Outer's 200, which the tests use to leave the one and stay on the other.
constexpr Vec2 kMiddle(667, 375);

struct Recorder : Component {
  explicit Recorder(Log* log) : log(log) {}
  void Note(const std::string& what) { log->push_back(GetNode().Name() + " " + what); }
  // Borrowed from the fixture and shared by its recorders, so entries from different nodes keep
  // their true order.
  Log* log;
};

struct Hover : Recorder, PointerHoverHandler {
  using Recorder::Recorder;
  void OnPointerEnter(const PointerEvent&) override { Note("enter"); }
  void OnPointerExit(const PointerEvent&) override { Note("exit"); }
};

struct Tap : Recorder, PointerPressHandler, PointerClickHandler {
  using Recorder::Recorder;
  void OnPointerDown(const PointerEvent&) override { Note("down"); }
  void OnPointerUp(const PointerEvent&) override { Note("up"); }
  void OnPointerClick(const PointerEvent&) override { Note("click"); }
};

struct Dragged : Recorder, DragHandler {
  using Recorder::Recorder;
  void OnBeginDrag(const PointerEvent&) override { Note("begin"); }
  void OnDrag(const PointerEvent& event) override { Note(std::to_string(int(event.delta.x))); }
  void OnEndDrag(const PointerEvent&) override { Note("end"); }
};

class PointerTest : public UiTest {
 protected:
  // Empties the log as well, so the next expectation sees only what happened since.
  Log Take() { return std::exchange(m_log, {}); }

  Log m_log;
  Node& m_canvas = BuildCanvas(R"(
      {"name": "Outer", "size": [400, 400], "components": {"Image": {}}, "children": [
        {"name": "Inner", "size": [100, 100], "components": {"Image": {}}}]})");
  // References are bound in the order of declaration: `m_canvas` must stay above this line, and
  // `m_outer` above `m_inner`.
  Node& m_outer = m_canvas.Child(0);
  Node& m_inner = m_outer.Child(0);
};

TEST_F(PointerTest, APressGoesUpToTheFirstEnabledHandler) {
  m_outer.Add<Tap>(&m_log);
  Tap& inner = m_inner.Add<Tap>(&m_log);
  ClickAt(kMiddle);
  EXPECT_THAT(Take(), ElementsAre("Inner down", "Inner up", "Inner click"));

  inner.SetEnabled(false);
  ClickAt(kMiddle);
  EXPECT_THAT(Take(), ElementsAre("Outer down", "Outer up", "Outer click"));
}

// The release happens over Outer, but Inner, which took the press, is the one told of it.
TEST_F(PointerTest, AReleaseElsewhereEndsThePressWithoutAClick) {
  m_inner.Add<Tap>(&m_log);
  Drag(kMiddle, kMiddle + Vec2(150, 0));
  EXPECT_THAT(Take(), ElementsAre("Inner down", "Inner up"));
}

TEST_F(PointerTest, HoverReachesParentsOnceAndEndsWhenThePointerLeavesTheWindow) {
  m_outer.Add<Hover>(&m_log);
  m_inner.Add<Hover>(&m_log);
  MoveTo(kMiddle);
  EXPECT_THAT(Take(), ElementsAre("Inner enter", "Outer enter"));
  MoveTo(kMiddle + Vec2(150, 0));
  EXPECT_THAT(Take(), ElementsAre("Inner exit"));
  Service<InputFeed>().LosePointer();
  Step();
  EXPECT_THAT(Take(), ElementsAre("Outer exit"));
}

// A move of 19 stays under the threshold of 20 and is still a click. The move of 32 in 4 steps
// passes 8, 16, 24 and 32: the drag begins at 24, when Inner gets its "up" without a click, and
// Outer hears a delta of 8 for 24 and again for 32.
TEST_F(PointerTest, ADragBeginsAtTheThresholdAndTakesThePressAway) {
  m_outer.Add<Dragged>(&m_log);
  m_inner.Add<Tap>(&m_log);
  Input::SetDragThreshold(20);
  Drag(kMiddle, kMiddle + Vec2(19, 0));
  EXPECT_THAT(Take(), ElementsAre("Inner down", "Inner up", "Inner click"));

  Drag(kMiddle, kMiddle + Vec2(32, 0), 4);
  EXPECT_THAT(Take(), ElementsAre("Inner down", "Inner up", "Outer begin", "Outer 8", "Outer 8",
                                  "Outer end"));
}

TEST_F(PointerTest, ANodeMayGoWhileItIsPressed) {
  m_inner.Add<Tap>(&m_log);
  m_inner.Add<Dragged>(&m_log);
  PressAt(kMiddle);
  m_inner.Destroy();
  Step();
  // Throws away what the press and the removal logged, leaving only the later move and release to
  // be judged.
  Take();
  MoveTo(kMiddle + Vec2(50, 0));
  Release();
  EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(PointerTest, CollidersAreTappedInTheOrderOfDrawing) {
  m_canvas.SetActive(false);
  Build(R"({"position": [0, 0, -10], "components": {"Camera": {}}})");
  Node& card = Build(R"({"name": "Card", "position": [2, 1],
      "components": {"Sprite": {"picture": "#fff", "sortingOrder": 5}, "BoxCollider": {}}})");
  card.Add<Tap>(&m_log);
  Node& screen = Build(R"({"components": {"Canvas": {"sortingOrder": 4}, "Image": {}}})");

  ClickAt(kMiddle + Vec2(140, 100));
  EXPECT_THAT(Take(), IsEmpty());
  Click(card);
  EXPECT_THAT(Take(), ElementsAre("Card down", "Card up", "Card click"));

  // Lifts the canvas from below the card's order of 5 to above it, so its picture now covers the
  // card and no point is left to click.
  screen.Get<Canvas>()->sortingOrder = 6;
  EXPECT_FALSE(FindClickPoint(card));
}

TEST_F(PointerTest, KeysKeepTheirStateForAFrame) {
  InputFeed& feed = Service<InputFeed>();
  feed.PressKey(Key::Space);
  Step();
  EXPECT_TRUE(Input::KeyWentDown(Key::Space));
  feed.PressKey(Key::Space);  // A repeat.
  Step();
  EXPECT_FALSE(Input::KeyWentDown(Key::Space));
  EXPECT_TRUE(Input::KeyHeld(Key::Space));

  feed.PressKey(Key::Escape);
  feed.ReleaseKey(Key::Escape);
  Step();
  EXPECT_TRUE(Input::KeyHeld(Key::Escape)) << "a tap between two frames must not be lost";
  Step();
  EXPECT_FALSE(Input::KeyHeld(Key::Escape));
}

}  // namespace
}  // namespace lumora
