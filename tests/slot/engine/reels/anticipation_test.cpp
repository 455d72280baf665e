/*
 * Plays chosen results on a board and records on which reels anticipation starts. A case gives a
 * rule for the board and the symbols of the first reels; the effect on the reels' node raises
 * onStartReelAcc for each reel it draws out, and the list of those reels is compared with the
 * expected one. Two effects with a style of their own are set up through the board's parameters,
 * and the static matching functions are also checked directly, without a board.
 */
#include "platform/templates/binder.h"
#include "slot/engine/reels/reel_acc_effect.h"
#include "slot/engine/reels/reel_acc_symbol_trigger.h"
#include "tests/slot/engine/board_test.h"

namespace lumora {

// Matches by id before wilds, and places its effect by its own offset from the reel.
class OffsetAccEffect final : public ReelAccEffect {
  Style GetStyle() const override {
    return {.matchRule = MatchRule::IdBeforeWild, .effectKeepsOffset = true};
  }
};

// Registered under its name so that a board can ask for it through the "anticipation" parameter.
LUMORA_COMPONENT(OffsetAccEffect);

// A reel counts when three of its symbols are above the rule's item.
class AboveItemsAccEffect final : public ReelAccEffect {
  Style GetStyle() const override {
    return {.matchRule = MatchRule::IdAboveItems, .leastMatches = 3};
  }
};

LUMORA_COMPONENT(AboveItemsAccEffect);

namespace {

using Reels = std::vector<int>;

class AnticipationTest : public BoardTest {
 protected:
  static constexpr int S = kScatter;
  static constexpr int W = kWild;

  // The first reels of a result whose others are plain.
  Grid Beginning(const Grid& first) const {
    Grid grid = Plain();
    // The copy does not check its room, so the given reels must not outnumber those of the plain
    // result.
    std::ranges::copy(first, grid.begin());
    return grid;
  }
  // Looked up on every call, as a test may make several boards and must not keep the effect of an
  // earlier one.
  ReelAccEffect& Effect() const { return *m_reels->GetNode().Get<ReelAccEffect>(); }

  Reels Anticipated(const Grid& first, const ReelStop& stop = {}) {
    Reels reels;
    Subscription listening =
        Effect().onStartReelAcc.Subscribe(this, [&](int reel) { reels.push_back(reel); });
    Play(Beginning(first), stop);
    // The callback writes to a local list by reference, so it has to be gone before this method
    // returns.
    listening.Cancel();
    return reels;
  }
};

TEST_F(AnticipationTest, FollowsTheRule) {
  // Anticipation starts once two reels have counted. By default a gap between them does no harm
  // and a reel counts once however many matches it shows: scatters on reels 0 and 2 draw out 3 and
  // 4, while two on reel 0 do nothing. With "ignoreSequence" false, reels 0 and 1 draw out only
  // reel 2, whose plain symbols then break the run.
  const struct {
    std::string rule;
    Grid first;
    Reels expected;
  } cases[] = {
      {"", {{S, 1, 1}, {1, 1, 1}, {1, 1, S}}, {3, 4}},
      {R"("ignoreSequence": false)", {{S, 1, 1}, {1, 1, 1}, {1, 1, S}}, {}},
      {R"("ignoreSequence": false)", {{S, 1, 1}, {1, S, 1}}, {2}},
      {"", {{S, S, 1}}, {}},
      {R"("ignoreMultipleSymbols": false)", {{S, S, 1}}, {1, 2, 3, 4}},
      {R"("includeWild": true)", {{S, 1, 1}, {W, 1, 1}}, {2, 3, 4}},
      {R"("enabledRows": [true, true, false])", {{S, 1, 1}, {1, 1, S}}, {}},
      {R"("enabledColumns": [true, true, false, true, false])", {{S, 1, 1}, {S, 1, 1}}, {3}},
      {R"("ignorePaylines": false)", {{1, 1, S}, {1, S, 1}}, {2, 3, 4}},
      {R"("ignorePaylines": false)", {{1, 1, S}, {S, 1, 1}}, {}},
  };
  for (const auto& [rule, first, expected] : cases) {
    MakeBoard({.rule = rule});
    // Cell 0 of this line is the last symbol listed for reel 0, and cell 6 the middle one of reel
    // 1. With "ignorePaylines" false, {1, 1, S} and {1, S, 1} therefore both count, but a scatter
    // listed first on reel 1 is off the line and does not.
    m_model.paylines = {SharedList<int>{0, 6, 12, 8, 4}};
    EXPECT_EQ(Anticipated(first), expected) << rule;
  }
}

TEST_F(AnticipationTest, CountsLastOneSpinAndCanBeSwitchedOff) {
  MakeBoard({});
  const Grid two{{S, 1, 1}, {S, 1, 1}};
  EXPECT_EQ(Anticipated(two), (Reels{2, 3, 4}));
  EXPECT_FALSE(m_reels->GetNode().Children().back()->IsActiveSelf());
  // The two scatters of the spin before must not be carried into this one.
  EXPECT_EQ(Anticipated({}), Reels{});
  EXPECT_EQ(Anticipated(two, {.forceStop = true}), Reels{});
  Effect().AddBlockInfoIndex(0);
  EXPECT_EQ(Anticipated(two), Reels{});
  // The block on rule 0 is still in place and the result is plain, yet ALWAYS draws out every
  // reel. The skip set below overrules even that.
  Effect().accType = ReelAccEffect::ReelAccType::ALWAYS;
  EXPECT_EQ(Anticipated({}), (Reels{0, 1, 2, 3, 4}));
  Effect().SetAccSkip(true);
  EXPECT_EQ(Anticipated({}), Reels{});
}

TEST(AnticipationMatchTest, MatchRulesTellWhatASymbolAdds) {
  using enum ReelAccEffect::MatchRule;
  // The three counts differ, so a result tells which entry was met: 1 is the item with id 7, 2 the
  // item with id 6, and 5 the wild.
  ReelAccEffect::Rule rule{.itemList = {{.id = 7, .count = 1}, {.id = 6, .count = 2}},
                           .includeWild = true,
                           .wildCount = 5};
  const struct {
    int id;
    bool wild;
    bool includeWild;
    ReelAccEffect::MatchRule matchRule;
    std::optional<int> expected;
  } cases[] = {
      {7, false, true, ItemOrder, 1},
      {6, false, true, ItemOrder, 2},
      {3, false, true, ItemOrder, std::nullopt},
      // A wild meets the first item it comes to, even one of another id.
      {3, true, true, ItemOrder, 5},
      {6, true, true, ItemOrder, 5},
      {6, true, false, ItemOrder, 2},
      {3, true, false, ItemOrder, std::nullopt},
      // Here the item of its own id comes first.
      {6, true, true, IdBeforeWild, 2},
      {7, true, true, IdBeforeWild, 1},
      {3, true, true, IdBeforeWild, 5},
      {3, true, false, IdBeforeWild, std::nullopt},
      {6, false, true, IdBeforeWild, 2},
  };
  for (const auto& [id, wild, includeWild, matchRule, expected] : cases) {
    rule.includeWild = includeWild;
    EXPECT_EQ(ReelAccEffect::MatchCount(rule, id, wild, matchRule), expected)
        << id << (wild ? " wild" : "") << (includeWild ? " counted" : "")
        << (matchRule == IdBeforeWild ? " by id" : "");
  }
  // Without items nothing matches, not even a wild.
  rule.itemList.clear();
  rule.includeWild = true;
  EXPECT_EQ(ReelAccEffect::MatchCount(rule, 3, true, IdBeforeWild), std::nullopt);
  EXPECT_EQ(ReelAccEffect::MatchCount(rule, 3, true, ItemOrder), std::nullopt);
}

TEST_F(AnticipationTest, StyleMatchesByIdAndKeepsTheEffectsOffset) {
  // Ids 2 and 3 are counted here; a wild comes to 2 when counted as a wild, 5 as itself.
  MakeBoard({.params = R"("anticipation": "OffsetAccEffect")",
             .rule = R"("itemList": [{"id": 2, "count": 1}, {"id": 6, "count": 5}],
                        "includeWild": true, "wildCount": 2, "accStartCount": 6,
                        "effectObject": {"extends": "kit/slot/anticipation", "position": [0.5, 0.25]})"});
  // Stays empty unless an active child that is not a reel, which is the effect, is found as reel 4
  // ends. The positions below are read only after that has been checked.
  std::optional<Vec3> placed;
  Effect().onEndReelAcc.Subscribe(this, [&](int reel) {
    for (const Node* child : m_reels->GetNode().Children()) {
      if (reel == 4 && child->IsActiveSelf() && !child->Get<Reel>())
        placed = child->WorldPosition();
    }
  });
  // The wild on reel 0 adds its own item's 5, so one more makes six.
  EXPECT_EQ(Anticipated({{W, 1, 1}}), (Reels{1, 2, 3, 4}));
  const Vec3 reel = m_reels->GetReel(4).GetNode().WorldPosition();
  ASSERT_TRUE(placed);
  EXPECT_FLOAT_EQ(placed->x - reel.x, 0.5f);
  EXPECT_FLOAT_EQ(placed->y - reel.y, 0.25f);
}

TEST_F(AnticipationTest, AboveItemsCountsWholeReelsOfHigherIds) {
  const std::string above = R"("itemList": [{"id": 3}], "accStartCount": 3)";
  const struct {
    std::string rule;
    Grid first;
    Reels expected;
  } cases[] = {
      // Two whole reels, then the next one breaks the sequence.
      {above + R"(, "ignoreSequence": false)", {{4, 5, 4}, {5, 5, 4}}, {2}},
      // Id 3 itself is not above the item, so reel 1 breaks it.
      {above + R"(, "ignoreSequence": false)", {{4, 4, 4}, {4, 3, 4}, {4, 4, 4}}, {}},
      {above, {{4, 4, 4}, {4, 3, 4}, {4, 4, 4}}, {3, 4}},
      // Only the enabled rows are looked at, and the two left cannot make three.
      {above + R"(, "enabledRows": [false, true, true])", {{4, 4, 4}, {4, 4, 4}}, {}},
      // A wild, which is not above the item here, counts only when the rule counts wilds.
      {R"("itemList": [{"id": 6}], "includeWild": true)", {{W, W, W}, {W, S, W}}, {2, 3, 4}},
      {R"("itemList": [{"id": 6}])", {{W, W, W}, {W, S, W}}, {}},
  };
  for (const auto& [rule, first, expected] : cases) {
    MakeBoard({.params = R"("anticipation": "AboveItemsAccEffect")", .rule = rule});
    EXPECT_EQ(Anticipated(first), expected) << rule;
  }
  ReelAccEffect::Rule two{.itemList = {{.id = 3}, {.id = 4}}};
  // The result is the number of items whose id is below the given one: 5 is above both 3 and 4, 4
  // is above 3 alone, and 1 is above neither, even with the last argument true.
  EXPECT_EQ(ReelAccEffect::MatchesAbove(two, 5, false), 2);
  EXPECT_EQ(ReelAccEffect::MatchesAbove(two, 4, false), 1);
  EXPECT_EQ(ReelAccEffect::MatchesAbove(two, 1, true), 0);
}

TEST_F(AnticipationTest, AStopForcedWhileAReelLandsLeavesNoDelayToTheNextSpin) {
  MakeBoard({});
  // Reel 1 brings the second scatter, which would draw out reel 2 and those after it. The forced
  // stop arrives at that very moment, so no reel may start anticipating, and no additional time
  // may stay behind to lengthen the next spin.
  m_reels->onSlowdownStart.Subscribe(this, [&](int reel, Reel&) {
    if (reel == 1) m_reels->StopSpin(true);
  });
  EXPECT_EQ(Anticipated({{S, 1, 1}, {S, 1, 1}}), Reels{});
  for (int reel = 0; reel < m_reels->GetCount(); ++reel) {
    EXPECT_EQ(m_reels->GetAdditionalDurationTime(reel), 0) << reel;
  }
}

TEST_F(AnticipationTest, StickySymbolsAnticipateFromTheFirstReel) {
  MakeBoard({});
  Effect().includeStickySymbols = true;
  // Two sticky scatters count before any reel has stopped, so reel 0 is already drawn out. Reels 1
  // and 2, which hold them, are passed over.
  m_reels->GetReel(1).AddStickySymbol(0, S, false);
  m_reels->GetReel(2).AddStickySymbol(0, S, false);
  EXPECT_EQ(Anticipated({}), (Reels{0, 3, 4}));
}

TEST_F(AnticipationTest, TriggerTellsOfSymbolsThatCanStillCount) {
  MakeBoard({.members = R"("override": {"Reels": {"components": {
      "ReelAccSymbolTrigger": {"m_SymbolID": 7, "onStop": "Play"},
      "ReelAccSFXPlayer": {"m_Items": [{"reelIndex": 0, "audioClip": "scatter"}]},
      "ReelAccSymbolState": {"reelAccSymbolTrigger": ".", "eventType": "SlowdownEnd", "state": "ETC_1"}}}})"});
  Reels told;
  m_reels->GetNode().Get<ReelAccSymbolTrigger>()->onStop.Subscribe(
      this, [&](int reel, int) { told.push_back(reel); });
  const auto tells = [&](const Grid& result) {
    Play(Beginning(result));
    // Hands over the reels told of and empties the list, so that each play starts from nothing.
    return std::exchange(told, {});
  };
  const std::vector<int> none{1, 1, 1}, top{S, 1, 1};
  EXPECT_EQ(tells({top, none, top, none, top}), (Reels{0, 2, 4}));
  // The scatter on reel 4 is only the second and no reel is left to bring another, so it is not
  // told of. In the result above, the one on reel 2 still had two reels to come.
  EXPECT_EQ(tells({top, none, none, none, top}), Reels{0});
  m_reels->GetReel(0).AddStickySymbol(2);
  EXPECT_EQ(tells({top, top}), Reels{1});
}

}  // namespace
}  // namespace lumora
