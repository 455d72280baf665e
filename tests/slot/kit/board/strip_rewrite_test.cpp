/*
 * Builds reel strips and a reel in memory, rewrites them with stacks, drawn choices, fixed
 * substitutes, replacements for removed ids and mystery faces, then reads the entries back by
 * position. Where a rewrite must spare the result, the result's column stands at positions 0 to
 * kRows - 1. Plain copies of a strip share their entries, so a before-and-after comparison needs
 * separately built strips or OwnCopy. Replacements drawn from several choices are checked by
 * membership and by the set of ids seen, not by exact position.
 */
#include "slot/kit/board/strip_rewrite.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <set>

#include "slot/engine/model/slot_model.h"
#include "slot/engine/reels/reel.h"
#include "slot/engine/reels/reel_strips_helper.h"
#include "tests/slot/engine/board_test.h"
#include "tests/support/framework_test.h"

namespace lumora {
namespace {

// The plain and result ids differ from each other and from the stack ids 10 to 40, so an id read
// back tells who wrote it.
constexpr int kPlain = 1;
constexpr int kResult = 9;
constexpr int kRows = 3;

// A strip as the engine builds it for a result: the result's column first.
ReelStrips StripOf(int length) {
  std::vector<ReelStripsSymbolInfo> entries(length, {kPlain, kPlain, 0});
  // The cap keeps short strips in bounds: a length of 2 gives two result entries, and a length of
  // 0 gives an empty strip.
  for (int row = 0; row < std::min(kRows, length); ++row) entries[row] = {kResult, kResult, 0};
  return {0, 0, std::move(entries)};
}

std::vector<int> IdsOf(const ReelStrips& strip) {
  std::vector<int> ids;
  for (int i = 0; i < strip.length(); ++i) ids.push_back(strip.GetInfo(i).id);
  return ids;
}

// The four stacks of the free spins, over 10-20 %, 30-45 %, 55-70 % and 70-85 % of the strip.
const std::vector<StackBand> kStacks = {
    {0.70f, 0.85f, 40}, {0.55f, 0.70f, 30}, {0.30f, 0.45f, 20}, {0.10f, 0.20f, 10}};

TEST(StripRewriteTest, StacksStandWhereTheBandsSay) {
  ReelStrips strip = StripOf(40);
  WriteStacks(strip, kStacks, kRows);
  const std::vector<int> ids = IdsOf(strip);
  const auto positionsOf = [&](int id) {
    std::vector<int> at;
    for (int i = 0; i < static_cast<int>(ids.size()); ++i) {
      if (ids[i] == id) at.push_back(i);
    }
    return at;
  };
  // A stack fills the positions strictly between its band's ends. For 0.10 and 0.20 of 40 entries
  // the ends are 4 and 8, which leaves 5, 6 and 7. The bands that meet at 0.70 both leave out
  // position 28, so the stacks of 30 and 40 never touch.
  EXPECT_THAT(positionsOf(10), testing::ElementsAre(5, 6, 7));
  EXPECT_THAT(positionsOf(20), testing::ElementsAre(13, 14, 15, 16, 17));
  EXPECT_THAT(positionsOf(30), testing::ElementsAre(23, 24, 25, 26, 27));
  EXPECT_THAT(positionsOf(40), testing::ElementsAre(29, 30, 31, 32, 33));
}

TEST(StripRewriteTest, StacksSpareTheResultOnEveryLength) {
  // Starting at 0 covers strips that are empty, shorter than the result, or too short for a band
  // to hold a whole position.
  for (int length = 0; length <= 45; ++length) {
    ReelStrips strip = StripOf(length);
    WriteStacks(strip, kStacks, kRows);
    const std::vector<int> ids = IdsOf(strip);
    for (int row = 0; row < std::min(kRows, length); ++row) {
      EXPECT_EQ(ids[row], kResult) << "length " << length << ", row " << row;
    }
    // The last kRows entries must stay plain too. The lower bound keeps this check off the result
    // on short strips: at length 4 it starts at max(1, 3) = 3 and looks at position 3 alone.
    for (int last = std::max(length - kRows, kRows); last < length; ++last) {
      EXPECT_EQ(ids[last], kPlain) << "length " << length << ", position " << last;
    }
  }
}

TEST(StripRewriteTest, StacksAreWrittenOnAStripOfItsOwn) {
  const ReelStrips built = StripOf(40);
  ReelStrips copy = OwnCopy(built);
  WriteStacks(copy, kStacks, kRows);
  EXPECT_EQ(built.GetInfo(5).id, kPlain);
  EXPECT_EQ(copy.GetInfo(5), (ReelStripsSymbolInfo{10, 10, 0}));
  // A plain copy shares its entries: that is why the rewrite needs its own.
  ReelStrips shared = built;
  shared.SetInfo(5, {77, 77, 0});
  EXPECT_EQ(built.GetInfo(5).id, 77);
}

class PlaceholderTest : public FrameworkTest {};

// Kept as they were, or with the new id as their origin too and no value.
TEST_F(PlaceholderTest, EachPlaceholderBeyondTheResultGetsOneOfTheChoices) {
  constexpr int kPlaceholder = 16384;
  const std::vector<int> choices = {1, 2, 4, 8};
  for (const PlaceholderFill fill :
       {PlaceholderFill::IdOnly, PlaceholderFill::IdAndOrigin, PlaceholderFill::WholeEntry}) {
    // The entries are built anew for each fill mode, as the previous pass has replaced its
    // placeholders. The value 5 is not zero, so a cleared value can be told from a kept one.
    std::vector<ReelStripsSymbolInfo> entries(200, {kPlaceholder, kPlaceholder, 5});
    ReelStrips strip(0, 0, entries);
    FillPlaceholders(strip, kPlaceholder, choices, kRows, fill);

    // IdOnly keeps the placeholder as origin and the value 5, IdAndOrigin changes the origin but
    // still keeps 5, and WholeEntry changes the origin and sets the value to 0.
    const bool newOrigin = fill != PlaceholderFill::IdOnly;
    const bool whole = fill == PlaceholderFill::WholeEntry;
    std::set<int> drawn;
    for (int i = 0; i < strip.length(); ++i) {
      const ReelStripsSymbolInfo entry = strip.GetInfo(i);
      if (i < kRows) {
        EXPECT_EQ(entry, (ReelStripsSymbolInfo{kPlaceholder, kPlaceholder, 5})) << i;
        continue;
      }
      EXPECT_THAT(choices, testing::Contains(entry.id)) << i;
      EXPECT_EQ(entry.originID, newOrigin ? entry.id : kPlaceholder) << i;
      EXPECT_EQ(entry.value, whole ? 0 : 5) << i;
      drawn.insert(entry.id);
    }
    // With 197 entries to fill, an even draw has practically no chance of missing one of four
    // choices, while a single draw shared by the strip would leave only one id in the set.
    EXPECT_EQ(drawn.size(), choices.size()) << "each placeholder draws for itself";
  }
}

TEST_F(PlaceholderTest, SubstitutesHoldForTheWholeStrip) {
  const std::vector<int> pair = {2, 16};
  ReelStrips strip(0, 0,
                   std::vector<ReelStripsSymbolInfo>{
                       {0x4000, 0x4000, 0}, {0x8000, 0x8000, 0}, {0x4000, 0x4000, 0}, {3, 3, 0}});
  // Unlike a draw per entry, both 0x4000 entries get the same id, 2. With 0 as the last argument
  // even position 0 is replaced, so no leading rows are spared here.
  Substitute(strip, {{0x4000, pair[0]}, {0x8000, pair[1]}}, 0);
  EXPECT_THAT(IdsOf(strip), testing::ElementsAre(pair[0], pair[1], pair[0], 3));
  EXPECT_EQ(strip.GetInfo(1).originID, pair[1]);
}

TEST_F(PlaceholderTest, RemovedIdsLeaveTheStripsForTheirRunOnly) {
  constexpr int kFull = 512;
  StripRemovals removals;
  removals.SetForRun(std::vector<int>{kFull});
  std::vector<int> ids = {kFull, 7, kFull};
  const std::vector<int> lows = {1, 2};
  // True means that at least one id was replaced. Both 512s turn into 1 or 2, and 7 stays because
  // it is not among the removed ids.
  EXPECT_TRUE(ReplaceRemoved(ids, removals, lows));
  EXPECT_THAT(ids, testing::Each(testing::AnyOf(1, 2, 7)));

  ReelStrips strip = StripOf(8);
  // Three ids written from position 4 cover 4 to 6; positions 3 and 7 stay plain, which shows both
  // ends of the write. The expectation reads ids itself because the replacements are not fixed.
  Overwrite(strip, 4, ids);
  EXPECT_THAT(IdsOf(strip), testing::ElementsAre(kResult, kResult, kResult, kPlain, ids[0], ids[1],
                                                 ids[2], kPlain));

  // Once the run has ended the same id is no longer removed, so the call reports false and leaves
  // the list as it was.
  removals.EndRun();
  std::vector<int> next = {kFull};
  EXPECT_FALSE(ReplaceRemoved(next, removals, lows));
  EXPECT_THAT(next, testing::ElementsAre(kFull));
}

class PlaceholderSymbolTest : public BoardTest {};

// A reel set up from a strip with placeholders shows none of them, its hidden rows included; the
// other symbols stay as they are, and without choices nothing changes.
TEST_F(PlaceholderSymbolTest, EveryPlaceholderOfTheReelBecomesOneOfTheChoices) {
  constexpr int kPlaceholder = 5;
  constexpr int kOther = 3;
  const std::vector<int> choices = {1, 2};
  MakeBoard({.columns = 5, .rows = 3});
  Reel& reel = m_reels->GetReel(2);
  const int count = reel.SymbolListCount();
  // More entries than the three rows shown means that at least one hidden row takes part in the
  // test.
  ASSERT_GE(count, 4);
  const auto setUp = [&] {
    for (int i = 0; i < count; ++i)
      reel.SetSymbolIncludeExtraSymbols(i, i == 1 ? kOther : kPlaceholder);
  };
  const auto ids = [&] {
    std::vector<int> shown;
    for (int i = 0; i < count; ++i) shown.push_back(reel.GetSymbolIncludeExtraSymbols(i).ID());
    return shown;
  };

  setUp();
  FillPlaceholderSymbols(reel, kPlaceholder, {});
  EXPECT_EQ(std::ranges::count(ids(), kPlaceholder), count - 1);

  std::set<int> drawn;
  for (int round = 0; round < 20; ++round) {
    // The placeholders have to be put back each round, since the previous fill left none to
    // replace. At least three draws a round over 20 rounds make it practically certain that both
    // choices turn up.
    setUp();
    FillPlaceholderSymbols(reel, kPlaceholder, choices);
    const std::vector<int> shown = ids();
    for (int i = 0; i < count; ++i) {
      if (i == 1) {
        EXPECT_EQ(shown[i], kOther);
        continue;
      }
      EXPECT_THAT(choices, testing::Contains(shown[i])) << "position " << i;
      drawn.insert(shown[i]);
    }
  }
  EXPECT_EQ(drawn.size(), choices.size()) << "each placeholder draws for itself";
}

// The answer's "vars" give each mystery its face on this spin: the strip that was built before the
// helper knew it (the first reel's) shows that face, and so does every strip built after it; a
// mystery that the answer leaves out, or gives a face that is no symbol of the game, stays as it
// is.
TEST(StripRewriteTest, MysteriesShowTheFacesOfTheAnswer) {
  constexpr int kFirst = 0x10000;
  constexpr int kSecond = 0x20000;
  constexpr int kFace = 8;
  SlotModel model;
  SlotDataInfo info;
  info.symbolList = SharedList<SlotDataSymbolInfo>::OfSize(0);
  for (const int id : {kPlain, kFace, kFirst, kSecond}) info.symbolList.push_back({.id = id});
  model.Init(info, "slot_1", 0, 1);
  // Faces are matched to mysteries by position: the answer's single face belongs to kFirst, and
  // kSecond has none.
  const std::vector<int> mysteries = {kFirst, kSecond};
  const auto stripWithMysteries = [] {
    return ReelStrips(
        0, 0,
        std::vector<ReelStripsSymbolInfo>{
            {kFirst, kFirst, 0}, {kPlain, kPlain, 0}, {kSecond, kSecond, 0}, {kFirst, kFirst, 0}});
  };
  ReelStripsHelper helper;
  const ReelStrips first = stripWithMysteries();

  const ReelStrips shown =
      ShowMysteriesOfAnswer(model, helper, mysteries, SharedList<int64_t>{kFace}, first);
  EXPECT_THAT(IdsOf(shown), testing::ElementsAre(kFace, kPlain, kSecond, kFace));
  // Only the id takes the face; the origin still names the mystery it came from.
  EXPECT_EQ(shown.GetInfo(0).originID, kFirst);
  EXPECT_THAT(IdsOf(first), testing::ElementsAre(kFirst, kPlain, kSecond, kFirst))
      << "the strip that came in shares its entries, and is not written";
  EXPECT_EQ(helper.ConvertMysterySymbol(kFirst), kFace) << "for the strips built later";
  EXPECT_EQ(helper.ConvertMysterySymbol(kSecond), kSecond);

  // A default-made list, an empty one, an id missing from the model's symbol list and a number too
  // large for a 32-bit int must all leave the mysteries alone.
  for (const SharedList<int64_t>& none :
       {SharedList<int64_t>{}, SharedList<int64_t>::OfSize(0), SharedList<int64_t>{987654},
        SharedList<int64_t>{int64_t{1} << 40}}) {
    // A helper remembers the faces it was given, so each case needs a new one to show that nothing
    // was recorded.
    ReelStripsHelper fresh;
    EXPECT_THAT(IdsOf(ShowMysteriesOfAnswer(model, fresh, mysteries, none, stripWithMysteries())),
                testing::ElementsAre(kFirst, kPlain, kSecond, kFirst));
    EXPECT_EQ(fresh.ConvertMysterySymbol(kFirst), kFirst);
  }
}

}  // namespace
}  // namespace lumora
