/*
 * Draws lines on a board of five reels and three rows in the different payline styles, and
 * compares the strokes with points worked out from the cells' centres. Strokes are counted as
 * LineRenderers under the board, so a count takes in what every payline component there is
 * showing. The last argument of Draw clears what was drawn before. Later cases cover cells shared
 * by two lines, markers and ready-made pictures.
 */
#include "slot/engine/paylines/paylines.h"

#include "slot/engine/paylines/image_paylines.h"
#include "slot/engine/paylines/object_paylines.h"
#include "tests/slot/engine/board_test.h"

namespace lumora {
namespace {

using enum Paylines::PaylinesType;
using Points = std::vector<Vec2>;

MATCHER(IsNear, "") {
  const Vec2 off = Vec2(std::get<0>(arg)) - std::get<1>(arg);
  return std::abs(off.x) < 0.001f && std::abs(off.y) < 0.001f;
}

// The cells' centres are at x = -3.4, -1.7, 0, 1.7, 3.4 and y = -1.5, 0, 1.5.
class PaylinesTest : public BoardTest {
 protected:
  static constexpr int kMiddle = 0, kHill = 1, kZigzag = 2;

  PaylinesTest() {
    MakeBoard({});
    m_paylines = m_board->GetInChildren<Paylines>();
    m_paylines->Init(*m_reels, m_lines);
  }

  std::vector<Ref<LineRenderer>> Draw(Paylines::PaylinesType style, int line, int length) {
    m_paylines->SetPaylinesType(style);
    m_paylines->Draw(line, length, true);
    return m_paylines->GetPaylineRenderer(line);
  }
  size_t StrokesShown() const { return m_board->GetAllInChildren<LineRenderer>().size(); }

  // A cell's number is row * 5 + reel, with row 0 at the bottom: 12 is row 2 of reel 2, at (0,
  // 1.5).
  const PaylineList m_lines =
      std::vector<std::vector<int>>{{5, 6, 7, 8, 9}, {0, 6, 12, 8, 4}, {0, 11, 2, 13, 4}};
  Ref<Paylines> m_paylines;
};

TEST_F(PaylinesTest, EachStyleDrawsItsStrokes) {
  // The last field holds the points of the final stroke. A style that joins boxes on all reels
  // gives 5 boxes + 4 links = 9 strokes. One that boxes only the hit reels adds a single tail over
  // the rest: 3 boxes + 2 links + 1 tail = 6 for a length of 3. With all five reels hit there is
  // no tail, so the last case has 9 again.
  const struct {
    Paylines::PaylinesType style;
    int line, length;
    size_t strokes;
    Points last;
  } cases[] = {
      {Line,
       kHill,
       3,
       1,
       {{-4.25, -1.5}, {-3.4, -1.5}, {-1.7, 0}, {0, 1.5}, {1.7, 0}, {3.4, -1.5}, {4.25, -1.5}}},
      {Dotline, kMiddle, 3, 4, {{2.65, 0}, {2.45, 0}}},
      {Box, kMiddle, 3, 5, {{2.58, 0.72}, {4.22, 0.72}, {4.22, -0.72}, {2.58, -0.72}}},
      {BoxOnlyHit, kMiddle, 3, 3, {{-0.82, 0.72}, {0.82, 0.72}, {0.82, -0.72}, {-0.82, -0.72}}},
      {BoxAndCenterLine, kHill, 3, 9, {{2.55, 0}, {2.55, -1.5}}},
      {BoxAndEdgeLine, kZigzag, 3, 9, {{2.55, 0.75}, {2.55, -0.75}}},
      {BoxAndEdgeLineOnlyHit, kHill, 3, 6, {{0.85, 1.5}, {1.7, 0}, {3.4, -1.5}, {4.25, -1.5}}},
      {BoxAndCenterLineOnlyHit, kMiddle, 4, 8, {{2.55, 0}, {3.4, 0}, {4.25, 0}}},
      {BoxAndHarmonyLine, kHill, 3, 6, {{0.85, 0.75}, {1.7, 0}, {3.4, -1.5}, {4.25, -1.5}}},
      {BoxAndHarmonyLine, kZigzag, 5, 9, {{2.125, 0.75}, {2.975, -0.75}}},
  };
  for (const auto& [style, line, length, count, last] : cases) {
    SCOPED_TRACE(static_cast<int>(style));
    const auto strokes = Draw(style, line, length);
    ASSERT_EQ(strokes.size(), count);
    EXPECT_EQ(StrokesShown(), count);
    EXPECT_THAT(strokes.back()->points, testing::Pointwise(IsNear(), last));
  }
  // With no reel hit, the tail is the only stroke left.
  EXPECT_EQ(Draw(BoxAndHarmonyLine, kHill, 0).size(), 1u);
  EXPECT_TRUE(Draw(Line, 3, 3).empty());
  EXPECT_TRUE(Draw(Line, -1, 3).empty());
}

TEST_F(PaylinesTest, LinesShareABoxInTheLaterColour) {
  m_paylines->colors = {kBlack};
  const auto middle = Draw(BoxOnlyHit, kMiddle, 2);
  m_paylines->Draw(kHill, 2, false);
  EXPECT_EQ(StrokesShown(), 3u);
  EXPECT_EQ(middle[0]->startColor, kBlack);
  EXPECT_EQ(middle[1]->startColor, kWhite);
  m_paylines->Clear();
  EXPECT_EQ(StrokesShown(), 0u);
}

TEST_F(PaylinesTest, MarkersAndPicturesAreShownUntilCleared) {
  Node& node = Build(R"({
    "components": {"ObjectPaylines": {"m_TargetObject": {"components": {"LineRenderer": {}}}},
                   "ImagePaylines": {"m_LineObjectList": ["Middle"]}},
    "children": [{"name": "Middle", "components": {"LineRenderer": {}}}]})",
                     m_board);
  ObjectPaylines& markers = *node.Get<ObjectPaylines>();
  ImagePaylines& pictures = *node.Get<ImagePaylines>();
  markers.Init(*m_reels, m_lines);
  pictures.Init(*m_reels, m_lines);

  markers.Draw(kMiddle, 2, false);
  markers.Draw(kHill, 3, false);
  // The lines cover cells 5 and 6, then 0, 6 and 12. The shared cell keeps one marker, which makes
  // four and not five.
  EXPECT_EQ(StrokesShown(), 4u);
  markers.Draw(std::vector<std::vector<int>>{{2}}, true);
  ASSERT_EQ(StrokesShown(), 1u);
  EXPECT_EQ(Vec2(node.GetInChildren<LineRenderer>()->GetNode().WorldPosition()), Vec2(-3.4f, 1.5f));
  markers.Clear();

  pictures.Draw(kMiddle, 0, false);
  EXPECT_EQ(StrokesShown(), 1u);
  pictures.Draw(kHill, 0, true);
  EXPECT_EQ(StrokesShown(), 0u);
}

}  // namespace
}  // namespace lumora
