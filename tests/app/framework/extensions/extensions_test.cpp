/*
 * Checks small helpers for enums, strings, collections, scene nodes, rectangles and fades. The
 * pure functions use plain tests, while those that need nodes or game time run on the platform
 * fixture.
 */
#include <gmock/gmock.h>

#include "app/framework/extensions/collection_extension.h"
#include "app/framework/extensions/enum_collection.h"
#include "app/framework/extensions/scene_object_extension.h"
#include "app/framework/extensions/string_extension.h"
#include "app/framework/extensions/tween_extension.h"
#include "app/framework/extensions/ui_rect_extension.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "tests/support/platform_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using ExtensionsTest = PlatformTest;

enum class Sparse { Below = -1, Zero = 0, Two = 2 };

TEST(EnumCollection, FindsMembersByValueAndName) {
  const auto members = EnumCollection::Create<Sparse>();
  // The array is indexed by value from 0, so the negative member is left out and the gap at 1
  // holds an empty name.
  EXPECT_THAT(members.ToNamesArray(), ElementsAre("Zero", "", "Two"));
  EXPECT_EQ(members.ToEachString(), "Below(-1) , Zero(0) , Two(2) ");
  EXPECT_EQ(members[0]->Name, "Zero");
  EXPECT_EQ(members[1], nullptr);
  // Gives the place in declaration order and not the value: Zero comes second, after Below. Names
  // are matched by case.
  EXPECT_EQ(members.IndexOfName("Zero"), 1);
  EXPECT_EQ(members.IndexOfName("zero"), -1);
}

TEST(StringExtension, HandlesSlashesAndParts) {
  using namespace StringExtension;
  EXPECT_EQ(AddLastSlash("a"), "a/");
  EXPECT_EQ(AddLastSlash("a//"), "a//");
  // One slash goes at a time, so the other one stays.
  EXPECT_EQ(RemoveLastSlash("a//"), "a/");
  EXPECT_EQ(RemoveWordsAfterLastSlash("a/b/c", true), "a/b/");
  EXPECT_EQ(RemoveWordsAfterLastSlash("a/b/c", false), "a/b");
  // One "an" is removed and the second stays: "banana" becomes "bana".
  EXPECT_EQ(Minus("banana", "an"), "bana");
  EXPECT_FALSE(EqualString(std::nullopt, ""));
}

TEST(CollectionExtension, SlicesAndDeals) {
  using namespace CollectionExtension;
  const std::vector<int> items{1, 2, 3, 4, 5};
  // The end index is exclusive, so 1 to 3 gives two items.
  EXPECT_THAT(Slice(items, 1, 3), ElementsAre(2, 3));
  EXPECT_THROW(Slice(items, 3, 1), std::invalid_argument);
  // The flag chooses between cutting runs and dealing in turn. Either way the fifth item, which
  // would not fill a row, is dropped.
  EXPECT_THAT(OneToTwo(items, 2, true), ElementsAre(ElementsAre(1, 2), ElementsAre(3, 4)));
  EXPECT_THAT(OneToTwo(items, 2, false), ElementsAre(ElementsAre(1, 3), ElementsAre(2, 4)));
  EXPECT_EQ(ToEachString(items, "-"), "1-2-3-4-5");
}

TEST_F(ExtensionsTest, FindsNodesDepthFirst) {
  Node& root = Build(R"({"children": [
    {"name": "Hidden", "active": false, "children": [{"name": "Coin"}]}, {"name": "Coin"}]})");
  EXPECT_EQ(SceneObjectExtension::Find(root, "Root"), &root);
  EXPECT_EQ(SceneObjectExtension::Find(root, "Coin"), root.Find("Coin"));
  // Depth first, the coin inside the hidden node comes before its visible namesake, which is the
  // later sibling.
  EXPECT_EQ(SceneObjectExtension::Find(root, "Coin", true), root.Find("Hidden/Coin"));
  // A hidden node is searched only when asked for, itself included.
  const Ref<Node> hidden = root.Find("Hidden");
  EXPECT_EQ(SceneObjectExtension::Find(hidden, "Hidden"), nullptr);
  EXPECT_EQ(SceneObjectExtension::Find(hidden, "Hidden", true), hidden);
  // The new node is named after its component type.
  EXPECT_EQ(SceneObjectExtension::Create<CanvasGroup>(root).GetNode().Path(), "Root/CanvasGroup");
}

TEST_F(ExtensionsTest, PlacesRectangles) {
  using namespace UIRectExtension;
  Node& rect = Node::Create("Rect", Build(R"({"size": [400, 200]})"));
  // The parent spans -200 to 200 around the origin, so a strip of 50 at its right edge runs from
  // 150 to 200.
  EXPECT_EQ(AlignRight(rect, 50).WorldBounds(), (Rect{{150, -100}, {200, 100}}));
  EXPECT_EQ(AlignLeft(rect, 50).WorldBounds(), (Rect{{-200, -100}, {-150, 100}}));
  SetHeight(rect, 20);
  SetRightTopPosition(rect, {0, 0});
  // The width of 50 is left from AlignLeft and the height of 20 from SetHeight, so the order of
  // these calls matters.
  EXPECT_EQ(rect.WorldBounds(), (Rect{{-50, -20}, {0, 0}}));
  FullArea(rect);
  EXPECT_EQ(rect.WorldBounds(), (Rect{{-200, -100}, {200, 100}}));
}

TEST_F(ExtensionsTest, FadesEndOnTheirValueOrSilentlyWithTheirTarget) {
  auto& group = Node::Create("Group").Add<CanvasGroup>();
  auto& image = Node::Create("Image").Add<Image>();
  int ends = 0;
  const Callback<> count{this, [&] { ++ends; }};
  // With a duration of 0 the fade ends within StartRoutine, callback included, before any frame.
  StartRoutine(*this, TweenExtension::FadeTo(image, 0.25f, 0, count));
  EXPECT_EQ(image.Alpha(), 0.25f);
  EXPECT_EQ(ends, 1);

  StartRoutine(*this, TweenExtension::FadeTo(group, 0.15f, 0.7f, 1, count));
  StartRoutine(*this, TweenExtension::ChangeColor(image, kBlack, 1, count));
  RunFor(0.5);
  // Half way from 0.15 to 0.7 is 0.425.
  EXPECT_NEAR(group.Alpha(), 0.425, 0.02);
  image.GetNode().Destroy();
  RunFor(1);
  EXPECT_EQ(group.Alpha(), 0.7f);
  // The second end is the group's; the color change whose image was destroyed calls nothing back.
  EXPECT_EQ(ends, 2);
}

}  // namespace
}  // namespace lumora
