/*
 * Drives a list view through real pointer input and through its own calls, and checks which items
 * are in view and which events it raises. Tests build a canvas, and `Watch` finds the list in it,
 * logs its trigger events in `m_log` and puts it at its first item. Rows of four fixed items cover
 * the page, magnetic and normal movements; a list of a thousand rows covers the reuse of item
 * views.
 */
#include "framework/widgets/list_view.h"

#include <fmt/format.h>

#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "tests/support/screenshot.h"
#include "tests/support/ui_test.h"

namespace lumora {
namespace {

constexpr Vec2 kCentre{667, 375};

class Lists : public UiTest {
 protected:
  // Four fixed items in a view that is 600 wide.
  void BuildRow(const std::string& movement, int itemWidth) {
    // `fmt::format` turns each doubled brace into a single one, so `${{i}}` reaches the template
    // as `${i}`. Just the two single pairs are filled in: the movement and the item width.
    Watch(BuildCanvas(fmt::format(
        R"({{"extends": "kit/lists/list_view",
             "params": {{"direction": "HORIZONTAL", "movement": "{}"}},
             "override": {{"Content": {{"children": [{{
               "repeat": 4, "name": "Item${{i}}", "size": [{}, 400], "components": {{
                 "Image": {{}}, "ListEventTrigger": {{"delegates": ["PointerClick"]}}}}}}]}}}}}})",
        movement, itemWidth)));
  }

  void Watch(Node& canvas) {
    m_list = canvas.GetInChildren<ListView>();
    m_list->triggerEvent.Subscribe(
        this, [this](int index, Ref<Node>, ListViewEventTriggerType type, const PointerEvent*) {
          m_log += fmt::format("{} {};", EnumName(type), index);
        });
    Step();
    m_list->JumpToFirst();
  }

  // A drag whose last `flick` pixels come with the release.
  void DragBy(float distance, float flick) {
    // The press starts 280 pixels from the centre, on the side the drag moves away from, to leave
    // it room inside the 600-wide view.
    const Vec2 from = kCentre - Vec2(distance > 0 ? 280 : -280, 0);
    PressAt(from);
    for (int i = 1; i <= 10; ++i) MoveTo(from + Vec2(distance * i / 10, 0));
    Service<InputFeed>().MovePointer(from + Vec2(distance + flick, 0));
    Release();
    RunFor(3);
  }

  Ref<ListView> m_list;
  std::string m_log;
};

// The list goes through pages 0, 0, 1, 2, 1. A drag of 60 pixels with a flick of 5 springs back,
// while a flick of 11 turns the page. 1300 pixels are more than two pages, yet turn just one.
TEST_F(Lists, PagesTurnOneAtATimeByDistanceOrFlick) {
  BuildRow("PAGE", 600);
  DragBy(-60, -5);
  EXPECT_TRUE(m_list->IsFirst());
  DragBy(-60, -11);
  DragBy(-1300, 0);
  DragBy(60, 11);
  EXPECT_EQ(m_log, "PageIncrease 1;PageIncrease 2;PageDecrease 1;");
  EXPECT_EQ(m_list->GetActiveIndexArray(), std::vector{1});
  EXPECT_EQ(m_list->state(), ListView::State::IDLE);

  m_log.clear();
  ClickAt(kCentre);
  EXPECT_EQ(m_log, "PointerClick 1;");
}

TEST_F(Lists, AMagneticListSnapsToWhereItWouldHaveCoasted) {
  BuildRow("MAGNETIC", 600);
  int chosen = -1;
  m_list->EventChangeMagneticFirstIndex.Subscribe(this, [&](int index) { chosen = index; });
  // At the default deceleration it coasts for about half its speed.
  m_list->OnBeginDrag({});
  m_list->scrollRect()->SetVelocity({-2500, 0});
  m_list->OnEndDrag({});
  // 2500 gives about 1250 pixels of coasting, or 2.08 items of 600, so item 2 is nearest. The
  // choice is announced as the drag ends, before the list has moved there.
  EXPECT_EQ(chosen, 2);
  RunFor(5);
  EXPECT_EQ(m_list->GetActiveIndexArray(), std::vector{2});
}

TEST_F(Lists, MovesAreClampedAndCanCentreAnItem) {
  BuildRow("NORMAL", 200);
  EXPECT_EQ(m_list->state(), ListView::State::MOVE);
  m_list->JumpTo(99);
  EXPECT_EQ(m_list->GetIndex(), 3);
  EXPECT_TRUE(m_list->IsLast());
  // Four items of 200 make 800 in a view of 600, so the list can scroll by 200 at most, which
  // hides item 0 alone.
  EXPECT_EQ(m_list->GetActiveIndexArray(), (std::vector{1, 2, 3}));

  // With the centre pivot the end items can reach the middle too. Bounded by the view's edges,
  // item 0 would stop 200 to the left of it.
  m_list->SetPivot(ListView::Pivot::CENTER);
  for (const int index : {3, 0}) {
    m_list->JumpTo(index, ListView::Pivot::CENTER);
    EXPECT_FLOAT_EQ(m_list->GetItem(index)->WorldPosition().x, kCentre.x);
  }

  const Ref<Node> second = m_list->GetItem(1);
  m_list->RemoveMultiItem(0);
  EXPECT_EQ(m_list->GetItemIndex(*second), 0);
  m_list->RemoveMultiItemAll();
  m_list->JumpToEnd();
  Step();
  // A `Ref` turns false once its node is gone, so this shows that the removed item was destroyed
  // and not just taken off the list.
  EXPECT_FALSE(second);
  EXPECT_EQ(m_list->scrollRect()->content->Size(), Vec2(600, 400));
}

// `Row` is the inactive pattern named by `m_baseItem`. Five rows of 80 fill the view's height of
// 400, hence five fills and a first row centred 200 - 40 = 160 above the middle.
TEST_F(Lists, AThousandRowsTakeTurnsInAFewViews) {
  Node& canvas = BuildCanvas(R"(
    {"name": "List", "extends": "kit/lists/list_view",
     "components": {"ListView": {"m_listType": "SINGLE", "m_baseItem": "Row"}}},
    {"name": "Row", "active": false, "size": [600, 80],
     "components": {"Image": {"picture": {"panel": ["#6a2bd0", "#35108a"], "radius": 18,
                                          "border": [3, "#14052f"]}}},
     "children": [{"name": "Label", "anchor": "stretch", "components": {"Text": {}}}]})");
  Watch(canvas);
  int fills = 0;
  m_list->singleListViewEvent.Subscribe(this, [&](int index, Node& view) {
    ++fills;
    view.GetInChildren<Text>()->SetText(fmt::format("Row {}", index));
  });
  m_list->SetSingleItemNumber(1000);
  m_list->JumpToFirst();
  Step(3);
  EXPECT_EQ(fills, 5);
  EXPECT_FLOAT_EQ(m_list->GetItem(0)->WorldPosition().y, kCentre.y + 160);

  m_list->MoveTo(700, 1, ListView::Pivot::CENTER);
  RunFor(1.5);
  // With row 700 centred, two rows fit on either side of it.
  EXPECT_EQ(m_list->GetActiveIndexArray(), (std::vector{698, 699, 700, 701, 702}));
  // The text comes from the fill callback, so a reused view that was not filled again would still
  // show an old row's number.
  EXPECT_EQ(m_list->GetItem(700)->GetInChildren<Text>()->GetText(), "Row 700");
  EXPECT_EQ(m_list->scrollRect()->content->ChildCount(), 6);
  Shot("list_view_recycled");

  m_list->SetSingleItemNumber(2);
  m_list->JumpToFirst();
  // Views beyond the new count must go, not stay behind with old text.
  EXPECT_EQ(m_list->scrollRect()->content->GetAllInChildren<Text>().size(), 2u);
}

}  // namespace
}  // namespace lumora
