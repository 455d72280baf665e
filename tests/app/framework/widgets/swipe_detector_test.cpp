/*
 * Drags a row of three pages and checks where it comes to rest and which events the detector
 * raises. The constructor tells the detector its first page, the page width and the number of
 * pages; RestAfter then makes one drag and returns the final position. Positions carry over from
 * one drag to the next, so the order of the calls in a test matters.
 */
#include "app/framework/widgets/swipe_detector.h"

#include "platform/scene/clock.h"
#include "platform/ui/scroll_view.h"
#include "tests/support/ui_test.h"

namespace lumora {
namespace {

class SwipeDetectorTest : public UiTest {
 protected:
  SwipeDetectorTest() {
    // Drags are given in frames, so their speed depends on this: 10 frames last a sixth of a
    // second, 30 last half a second.
    Clock::SetTargetFrameRate(60);
    const Node& canvas = BuildCanvas(R"(
      {"name": "Pages", "extends": "kit/ui/scroll_row", "size": [800, 400],
       "components": {"SwipeDetector": {"_useDefaultSwipe": true, "_useDefaultBack": true},
                      "ScrollRectDragDeceleration": {}},
       "children": [{"name": "Content", "size": [2400, 0], "components": {"RowLayout": null}}]})");
    m_detector = canvas.GetInChildren<SwipeDetector>();
    m_view = canvas.GetInChildren<ScrollView>();
    m_detector->Init(0, 800, 3);
    Step();
  }

  // Where the pages come to rest after a drag.
  float RestAfter(float distance, int frames) {
    // Centres the drag on x = 667: a distance of -150 runs from 742 to 592.
    const Vec2 from{667 - distance / 2, 375};
    Drag(from, from + Vec2(distance, 0), frames);
    RunFor(2);
    return m_view->content->AnchoredPosition().x;
  }

  Ref<SwipeDetector> m_detector;
  Ref<ScrollView> m_view;
};

TEST_F(SwipeDetectorTest, AQuickLongDragTurnsThePageAndAnyOtherGoesToTheNearest) {
  std::string heard;
  m_detector->OnSwipeListener.Subscribe(
      this, [&](SwipeType type) { heard += type == SwipeType::Next ? ">" : "<"; });
  m_detector->OnBackToNearest.Subscribe(this, [&](int page) { heard += std::to_string(page); });

  // The first drag is quick and long and turns the page. The second is too short and the third too
  // slow, so both return to page 1. The fourth is slow as well, but -800 - 500 = -1300 lies nearer
  // to page 2, at -1600.
  EXPECT_EQ(RestAfter(-150, 10), -800);
  EXPECT_EQ(RestAfter(-90, 10), -800);
  EXPECT_EQ(RestAfter(-300, 30), -800);
  EXPECT_EQ(RestAfter(-500, 30), -1600);
  // On the last page the swipe is still reported, but the row stays where it is.
  EXPECT_EQ(RestAfter(-150, 10), -1600);
  EXPECT_EQ(RestAfter(150, 10), -800);
  EXPECT_EQ(heard, ">112><");
  EXPECT_EQ(m_view->decelerationRate, 0.01f);
}

TEST_F(SwipeDetectorTest, ClampsThePageAndGlidesASixthOfTheWayEachFrame) {
  // Page 7 of 3 is cut to the last index, 2, as -1 is raised to 0 below.
  m_detector->Init(7, 600, 3);
  EXPECT_EQ(m_detector->CurrentPageIndex, 2);
  m_detector->SetPage(-1);
  EXPECT_EQ(m_detector->CurrentPageIndex, 0);
  m_detector->LerpToPage(1);
  Step();
  // Page 1 lies at -600, and the first frame covers a sixth of the way: -100.
  EXPECT_NEAR(m_view->content->AnchoredPosition().x, -100, 0.01);
}

}  // namespace
}  // namespace lumora
