/*
 * Checks scrolling by drag, wheel and code, and how the content comes to rest. The content's y is
 * 0 at the top and 20 * 100 - 200 = 1800 at the end, whereas the reported position runs from 1 at
 * the top down to 0.
 */
#include "platform/ui/scroll_view.h"

#include "platform/ui/button.h"
#include "platform/ui/hit_test.h"
#include "tests/support/ui_test.h"

namespace lumora {
namespace {

constexpr Vec2 kMiddle(667, 375);

// A view 200 high over twenty buttons of 100.
class ScrollViewTest : public UiTest {
 protected:
  // The view is already built here, as members are initialised before the constructor's body. The
  // steps let the layouts size the content first.
  ScrollViewTest() { Step(2); }

  float Scrolled() const { return m_view.content->AnchoredPosition().y; }

  ScrollView& m_view = *BuildCanvas(R"(
      {"extends": "kit/ui/scroll_view", "params": {"spacing": 0}, "size": [300, 200], "children": [
        {"name": "Content", "children": [
          {"repeat": 20, "extends": "kit/ui/button", "size": [300, 100]}]}]})")
                            .GetInChildren<ScrollView>();
};

TEST_F(ScrollViewTest, CoastsAfterADragWithoutClickingAndStopsAtATouch) {
  for (const Ref<Button>& button : m_view.content->GetAllInChildren<Button>()) {
    button->onClick.Subscribe(this, [] { ADD_FAILURE() << "clicked"; });
  }
  Drag(kMiddle, kMiddle + Vec2(30, 100));
  EXPECT_EQ(m_view.content->AnchoredPosition().x, 0);
  const float released = Scrolled();
  const float speed = m_view.Velocity().y;
  RunFor(1);
  EXPECT_GT(Scrolled(), released + 100);
  // The speed falls to about 0.135 of itself in each second.
  EXPECT_NEAR(m_view.Velocity().y / speed, 0.135f, 0.01f);

  PressAt(kMiddle);
  EXPECT_EQ(m_view.Velocity(), Vec2(0));
}

TEST_F(ScrollViewTest, ResistsBeyondItsEndAndSpringsBackToRest) {
  PressAt(kMiddle);
  MoveTo(kMiddle - Vec2(0, 20));
  MoveTo(kMiddle - Vec2(0, 220));
  EXPECT_LT(Scrolled(), -20);
  // The pointer went down by 220, but beyond its end the content follows less than half of that.
  EXPECT_GT(Scrolled(), -110);
  Release();
  RunFor(2);
  EXPECT_NEAR(Scrolled(), 0, 0.01f);
  EXPECT_EQ(m_view.Velocity(), Vec2(0));

  m_view.movement = ScrollView::Movement::Clamped;
  Drag(kMiddle, kMiddle - Vec2(0, 200));
  EXPECT_EQ(Scrolled(), 0);
}

TEST_F(ScrollViewTest, ReportsMovesByWheelAndCodeAndNothingAtRest) {
  std::vector<float> reported;
  m_view.onValueChanged.Subscribe(this, [&](Vec2 position) { reported.push_back(position.y); });
  EXPECT_FALSE(FindClickPoint(m_view.content->Child(19)));

  // The wheel turns what is under the pointer, so the pointer has to be over the view first.
  MoveTo(kMiddle);
  Service<InputFeed>().TurnWheel({0, -15});
  Step(5);
  m_view.SetVerticalPosition(0);
  Step(5);
  // One report for each move, although five frames pass after each.
  EXPECT_EQ(reported, (std::vector<float>{0.5f, 0}));
  EXPECT_EQ(Scrolled(), 1800);
  EXPECT_TRUE(FindClickPoint(m_view.content->Child(19)));
}

TEST_F(ScrollViewTest, ComesBackWhenItsContentShrinks) {
  m_view.SetVerticalPosition(0);
  Step();
  // The one button left is lower than the view, so the content has to return all the way from
  // 1800.
  for (int i = 1; i < 20; ++i) m_view.content->Child(i).SetActive(false);
  RunFor(2);
  EXPECT_NEAR(Scrolled(), 0, 0.01f);
}

}  // namespace
}  // namespace lumora
