/*
 * Checks how strip texts become strips that can be indexed. A helper parses one text per reel,
 * bottom symbol first, and `CreateReelStrips` then merges an answer's column with the mode's
 * strip. As the merge may start at a random position, the tests gather the distinct results of
 * many runs and compare the whole set.
 */
#include <gmock/gmock.h>

#include <set>

#include "slot/engine/reels/reel_strips_helper.h"
#include "tests/support/platform_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using Ids = std::vector<int>;

class ReelStripsTest : public PlatformTest {
 protected:
  // Reel 0 has the given text and reel 1 an empty one. Mystery symbol 20 has 4 as its sole choice,
  // which makes the random pick predictable.
  static ReelStripsHelper HelperOf(const std::string& text) {
    return ReelStripsHelper({SlotDataReelStrips{"normal", {text, ""}}},
                            {SlotDataMysterySymbols{.id = 20, .symbolIdList = {4}}});
  }
  static Ids IdsOf(const ReelStrips& strips) {
    Ids ids;
    for (const ReelStripsSymbolInfo& entry : strips.reelStripsSymbolInfoList)
      ids.push_back(entry.id);
    return ids;
  }
  // All that merging the column gives, over many random starts.
  static std::set<Ids> Merges(const std::string& text, const Ids& column) {
    std::set<Ids> merges;
    // With three equally likely starts, 200 runs practically never miss one. The set also sorts
    // the results, so the expected lists must be written in ascending order.
    for (int i = 0; i < 200; ++i) merges.insert(IdsOf(HelperOf(text).CreateReelStrips(0, column)));
    return merges;
  }
};

TEST_F(ReelStripsTest, ReadsTextsFromTheTopDownAndRefusesBadData) {
  ReelStripsHelper helper = HelperOf("3, -1 ,+2");
  EXPECT_THAT(helper.GetReelStripIdListWithMode("normal")[0].ToVector(), ElementsAre(2, -1, 3));
  EXPECT_FALSE(helper.GetReelStripIdListWithMode("freespin"));
  // Reel 1 has an empty text and reel 2 does not exist; both are refused when the strip is
  // created, not when the helper is built.
  EXPECT_THROW(helper.CreateReelStrips(1), Fault);
  EXPECT_THROW(helper.CreateReelStrips(2), Fault);
  helper.mode = "freespin";
  EXPECT_THROW(helper.CreateReelStrips(0), Fault);

  // An empty entry in the middle or at the end, a letter, a fraction and a number too large for a
  // 32-bit int.
  for (const char* text : {"1,,2", "1,2,", "1,x", "1.5", "99999999999"}) {
    EXPECT_THROW(HelperOf(text), Fault) << text;
  }
  const SlotDataReelStrips mode{"normal", {"1"}};
  EXPECT_THROW(ReelStripsHelper({mode, mode}), Fault);
}

TEST_F(ReelStripsTest, IndexesWrapBothWays) {
  const ReelStrips five = HelperOf("1,2,3,4,5").CreateReelStrips(0);
  // Negative indexes count back from the end: on five symbols, -6 is one before -5, which is
  // position 0, and so wraps to 4.
  for (const auto& [index, position] : {std::pair{7, 2}, {-1, 4}, {-5, 0}, {-6, 4}, {5, 0}}) {
    EXPECT_EQ(five.CalcIndex(index), position);
  }
  EXPECT_THROW(ReelStrips().GetInfo(0), Fault);
}

TEST_F(ReelStripsTest, MergedStripGoesOnAsTheModesDoesAfterTheColumn) {
  // The strip reads 1 to 6 from the bottom; 3 is found there, and the rest follows from 4 around
  // to 2.
  EXPECT_THAT(Merges("6,5,4,3,2,1", {3}), ElementsAre(Ids{3, 4, 5, 6, 1, 2}));
  EXPECT_THAT(Merges("6,5,4,3,2,1", {6, 5, 4, 3, 2, 1, 9}), ElementsAre(Ids{9, 1, 2, 3, 4, 5, 6}));
  // A 9 is not on the strip, so the continuation may start anywhere, and the result still has the
  // strip's length of three.
  EXPECT_THAT(Merges("3,2,1", {9}), ElementsAre(Ids{9, 1, 2}, Ids{9, 2, 3}, Ids{9, 3, 1}));
  EXPECT_THAT(Merges("3,2,1", {}), ElementsAre(Ids{1, 2, 3}, Ids{2, 3, 1}, Ids{3, 1, 2}));
  // Across the strip's end, whichever position the search starts from.
  EXPECT_THAT(Merges("5,4,3,2,1", {1, 5}), ElementsAre(Ids{5, 1, 2, 3, 4}));

  const ReelStripsHelper helper = HelperOf("3,2,1");
  EXPECT_THAT(IdsOf(helper.AppendReelStrips({0, 0, {ReelStripsSymbolInfo{9}}}, false)),
              ElementsAre(9, 1, 2, 3));
}

TEST_F(ReelStripsTest, MysterySymbolsKeepTheirOriginInEveryCopy) {
  ReelStripsHelper helper = HelperOf("20");
  helper.SetRandomMysterySymbols();
  const ReelStrips strips = helper.CreateReelStrips(0);
  EXPECT_EQ(strips.GetInfo(0), (ReelStripsSymbolInfo{4, 20, 0}));
  // The change goes through a copy and is looked up by the original id 20, not by the 4 now shown.
  // The first strip sees it too, so copies share their entries.
  ReelStrips(strips).ChangeID(20, 8);
  EXPECT_EQ(strips.GetInfo(0), (ReelStripsSymbolInfo{8, 20, 0}));
  helper.RemoveMysterySymbol(20);
  EXPECT_EQ(helper.ConvertMysterySymbol(20), 20);
}

}  // namespace
}  // namespace lumora
