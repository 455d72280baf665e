/*
 * Checks that layouts place and size nodes by their children. Changes take effect in the next
 * frame, so most tests call Step before they measure.
 */
#include "platform/ui/layout.h"

#include "platform/ui/text.h"
#include "tests/support/ui_test.h"

namespace lumora {
namespace {

using LayoutTest = UiTest;
using Points = std::vector<Vec2>;

// Adds the centre of the rectangle to the position because children have different pivots.
// Inactive children are listed too.
Points Centres(const Node& parent) {
  Points centres;
  for (const Node* child : parent.Children()) {
    centres.push_back(Vec2(child->LocalPosition()) + child->LocalRect().Center());
  }
  return centres;
}

TEST_F(LayoutTest, PlacesChildren) {
  // In the first row, 20 + 40 + 50 and two gaps of 10 make 130, so it starts at -65 and the first
  // centre is at -55. Given a number of rows, a grid fills its columns first.
  const std::pair<std::string, Points> cases[] = {
      {R"("RowLayout": {"spacing": 10})", {{-55, 0}, {-15, 0}, {40, 0}}},
      {R"("RowLayout": {"alignment": [0, 1], "padding": 5})", {{-85, 85}, {-55, 75}, {-10, 85}}},
      {R"("ColumnLayout": {"alignment": [1, 0]})", {{90, -30}, {80, -60}, {75, -90}}},
      {R"("GridLayout": {"cellSize": 80, "spacing": 20})", {{-50, 50}, {50, 50}, {-50, -50}}},
      {R"("GridLayout": {"cellSize": 10, "rows": 2})", {{-5, 5}, {-5, -5}, {5, 5}}},
  };
  for (const auto& [layout, centres] : cases) {
    Node& node = Build(R"({"size": [200, 200], "components": {)" + layout + R"(}, "children": [
        {"size": [20, 20]}, {"size": [40, 40], "pivot": [0, 1]}, {"size": [50, 20]}]})");
    Step();
    EXPECT_EQ(Centres(node), centres) << layout;
  }
}

TEST_F(LayoutTest, NestedFitsFollowTheirContentWithinOneFrame) {
  Node& column = Build(R"({
      "components": {"ColumnLayout": {"fitWidth": true, "fitHeight": true, "padding": [3, 4]}},
      "children": [{"size": [0, 30], "components": {"RowLayout": {"fitWidth": true}}, "children": [
        {"size": [20, 20]},
        {"components": {"Text": {"fitWidth": true}}},
        {"size": [500, 20], "components": {"IgnoreLayout": {}}}]}]})");
  Step();
  // The width is 20 + 2 * 3 and the height 30 + 2 * 4: the text is still empty, and the child 500
  // wide is left out.
  EXPECT_EQ(column.Size(), Vec2(26, 38));

  Text& text = *column.GetInChildren<Text>();
  text.SetText("1,000,000");
  column.Child(0).Child(0).SetActive(false);
  Step();
  EXPECT_GT(text.PreferredSize().x, 50);
  EXPECT_FLOAT_EQ(column.Size().x, text.PreferredSize().x + 6);
}

TEST_F(LayoutTest, SwitchedOnAndOffAtOnceItLeavesTheChildrenInPlaceForGood) {
  Node& row = Build(R"({"components": {"RowLayout": {"enabled": false}},
                        "children": [{"repeat": 2, "size": [20, 20]}]})");
  row.Get<Layout>()->SetEnabled(true);
  row.Get<Layout>()->SetEnabled(false);
  // If the layout still ran, it would now move the remaining child to the middle.
  row.Child(0).SetActive(false);
  Step();
  EXPECT_EQ(Centres(row), (Points{{-10, 0}, {10, 0}}));
}

}  // namespace
}  // namespace lumora
