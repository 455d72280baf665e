/*
 * Checks a scrolling list that shows many entries with a few reused rows. MakeList builds the
 * canvas with the list and a hidden row template; a test then calls Setup with its entries, moves
 * the content and compares which entry each row holds. Rows are listed in the order of their
 * creation, so the result also shows which row was moved and which stayed. Unless a test says
 * otherwise, rows are 100 high without a gap, in a view of 500.
 */
#include "app/framework/lists/infinity_scroll_view.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "platform/templates/binder.h"
#include "platform/ui/text.h"
#include "tests/support/screenshot.h"
#include "tests/support/ui_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;

// Takes the place of the base item in the template. Index counts from 0, the label from 1.
class NumberedRow final : public InfinityBaseItem {
  void UpdateItem() override {
    GetNode().GetInChildren<Text>()->SetText(fmt::format("🎁  Gift number {}", Index() + 1));
  }
};
LUMORA_COMPONENT(NumberedRow);

class InfinityScrollViewTest : public UiTest {
 protected:
  // Six slots of 100 in view.
  InfinityScrollViewTest() { MakeList(R"("watchScrollRectChange": false)"); }

  // Both strings are pasted into JSON objects, so they must be bare members without outer braces.
  void MakeList(const std::string& fields,
                const std::string& params = R"("rowSize": 100, "gap": 0)", int rowHeight = 100) {
    // A test may build several lists; the earlier canvas is switched off so that it does not stay
    // active beside the new one.
    if (m_list) m_list->GetNode().Root().SetActive(false);
    const Node& canvas = BuildCanvas(R"(
      {"name": "Backdrop", "extends": "kit/ui/backdrop"},
      {"name": "Dialog", "extends": "kit/ui/dialog", "position": [0, -16],
       "params": {"title": "INBOX", "width": 860, "height": 610}},
      {"name": "List", "extends": "kit/app/list", "position": [0, -30], "size": [780, 500],
       "params": {"row": "Row", )" + params +
                                     R"(},
       "components": {"InfinityScrollView": {)" +
                                     fields + R"(}}},
      {"name": "Row", "extends": "kit/app/list_row", "active": false,
       "params": {"height": )" + std::to_string(rowHeight) +
                                     R"(},
       "components": {"NumberedRow": {"replaces": "InfinityBaseItem"},
                      "Button": {"onClick": "TriggerEvent"}},
       "children": [{"name": "Label", "extends": "kit/ui/label", "params": {"align": "Left"},
                     "anchor": "stretch", "size": [-56, 0]}]})");
    m_list = canvas.GetInChildren<InfinityScrollView>();
  }

  // The short run gives the list frames in which to react to the new position.
  void ScrollTo(float position) {
    m_list->SetContentPos(position);
    RunFor(0.1);
  }
  // Takes the place in creation order and not the index of the entry shown.
  InfinityBaseItem& Row(int created) const { return *m_list->GetItems<NumberedRow>().at(created); }
  // In the order in which the rows were made.
  std::vector<int> Shown() const {
    std::vector<int> indices;
    for (const auto& row : m_list->GetItems<NumberedRow>()) indices.push_back(row->Index());
    return indices;
  }

  Ref<InfinityScrollView> m_list;
};

TEST_F(InfinityScrollViewTest, MovesOneRowForEachEntryScrolled) {
  m_list->Setup(100);
  // No step is longer than one row, so the rows wrap one at a time.
  for (const float position : {50, 150, 250}) ScrollTo(position);
  EXPECT_EQ(m_list->FirstItemIndex(), 2);
  // Entries 0 and 1 have left at the top, and their rows now show 8 and 9. The other six rows have
  // not moved.
  EXPECT_THAT(Shown(), ElementsAre(8, 9, 2, 3, 4, 5, 6, 7));
  EXPECT_EQ(Row(1).GetNode().LocalPosition().y, -900);
  ScrollTo(150);
  // Back by one entry, just the row that held 9 returns to the top, as entry 1.
  EXPECT_THAT(Shown(), ElementsAre(8, 1, 2, 3, 4, 5, 6, 7));
}

TEST_F(InfinityScrollViewTest, DealsTheRowsAnewAfterAJump) {
  for (const std::string listens : {"false", "true"}) {
    MakeList(R"("watchScrollRectChange": )" + listens);
    m_list->Setup(20);
    ScrollTo(250);
    // This jump passes two entries at once, so all rows are dealt again in order, starting with
    // the first visible entry.
    EXPECT_THAT(Shown(), ElementsAre(2, 3, 4, 5, 6, 7, 8, 9));
    ScrollTo(1500);
    // Position 1500 is entry 15, but 20 entries end at 19, so the eight rows hold the last eight,
    // from 12 on.
    EXPECT_THAT(Shown(), ElementsAre(12, 13, 14, 15, 16, 17, 18, 19));
  }
}

TEST_F(InfinityScrollViewTest, PutsFixedItemsAndSpacesBetweenTheEntries) {
  m_list->firstPadding = 10;
  m_list->lastPadding = 20;
  m_list->gap = 5;
  m_list->SetFixItem(0, *m_list->itemTemplate);
  m_list->SetEmptySpace(2, 30);
  // From the top: padding to 10, fixed item to 110, gap, first entry from 115 to 215, gap, space
  // from 220 to 250, gap, second entry from 255 to 305, and the last padding makes 325.
  m_list->Setup(std::vector<float>{100, 50});
  EXPECT_EQ(m_list->GetFixItem<NumberedRow>()->GetNode().LocalPosition().y, -10);
  EXPECT_EQ(Row(0).GetNode().LocalPosition().y, -115);
  EXPECT_EQ(Row(1).GetNode().LocalPosition().y, -255);
  // Locations count the fixed item and the space too: 0 is fixed, 1 the first entry, 2 the space,
  // 3 the second entry.
  EXPECT_EQ(Row(1).Location(), 3);
  EXPECT_EQ(m_list->GetContentSize(), 325);

  m_list->Clear();
  m_list->Setup(0);
  Step();
  EXPECT_EQ(m_list->GetContentSize(), 0);
  EXPECT_EQ(m_list->content->ChildCount(), 0);

  // Two entries and one space fill locations 0 to 2, so 3 lies outside.
  m_list->SetEmptySpace(3, 30);
  EXPECT_THROW(m_list->Setup(2), std::out_of_range);
}

TEST_F(InfinityScrollViewTest, RunsInEachDirection) {
  const std::tuple<const char*, int, float> cases[] = {
      {R"("verticalType": "BottomToTop")", 1, 1},
      {R"("type": "Horizontal")", 0, 1},
      {R"("type": "Horizontal", "horizontalType": "RigthToLeft")", 0, -1},
  };
  for (const auto& [fields, axis, sign] : cases) {
    MakeList(fields);
    // Set before Setup, so the list must start in the middle: 350 falls into entry 3, which lies
    // at 300. The content moves against the direction of the rows, hence the minus.
    m_list->SetContentPos(-sign * 350);
    m_list->Setup(20);
    EXPECT_EQ(Row(0).Index(), 3) << fields;
    EXPECT_EQ(Row(0).GetNode().LocalPosition()[axis], sign * 300) << fields;
    EXPECT_EQ(Row(0).GetNode().Pivot()[axis], sign > 0 ? 0 : 1) << fields;
  }
}

TEST_F(InfinityScrollViewTest, ARemovedRowReturnsAtTheEndOfTheWindowOrIsHidden) {
  m_list->Setup(9);
  m_list->OnSelectItem.Subscribe(this, [&](InfinityBaseItem& row) { m_list->RemoveItem(row); });
  Click(Row(3).GetNode());
  // The removed row comes back as entry 7, the last of the eight left. The rows after it keep
  // their place in the list but count one lower.
  EXPECT_THAT(Shown(), ElementsAre(0, 1, 2, 7, 3, 4, 5, 6));
  EXPECT_EQ(Row(4).GetNode().LocalPosition().y, -300);
  EXPECT_EQ(m_list->GetContentSize(), 800);

  Click(Row(0).GetNode());
  // Seven entries are left for eight rows, so the freed row gets index -1 and is hidden.
  EXPECT_THAT(Shown(), ElementsAre(-1, 0, 1, 6, 2, 3, 4, 5));
  EXPECT_FALSE(Row(0).GetNode().IsActiveSelf());
  // Removing a row that holds no entry must leave the size as it is.
  m_list->RemoveItem(Row(0));
  EXPECT_EQ(m_list->GetContentSize(), 700);
}

TEST_F(InfinityScrollViewTest, AThousandEntriesLeaveNoGapWhileFlungWithNineRows) {
  MakeList("", R"("rowsInView": 7)", 76);
  m_list->Setup(1000);
  ScrollTo(40'000);
  Drag({667, 150}, {667, 550}, 3);
  for (int frame = 0; frame < 120; ++frame, Step()) {
    // One row and its gap take 84, so at 40,000 the view of 500 spans entries 476 to 482. Each of
    // these needs a row in every frame of the fling.
    const int top = static_cast<int>(m_list->GetConentPos() / 84);
    const int bottom = static_cast<int>((m_list->GetConentPos() + 500) / 84);
    for (int index = top; index <= bottom; ++index) ASSERT_THAT(Shown(), testing::Contains(index));
  }
  Shot("list_of_1000");
  // The drag covers 400, so a position beyond 40,500 shows that the list went on moving after the
  // release.
  EXPECT_GT(m_list->GetConentPos(), 40'500);
  EXPECT_EQ(m_list->content->ChildCount(), 9);
}

}  // namespace
}  // namespace lumora
