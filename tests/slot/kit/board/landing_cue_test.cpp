#include "slot/kit/board/landing_cue.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "platform/scene/fault.h"
#include "tests/slot/engine/machine_test.h"

namespace lumora {
namespace {

constexpr int kScatter = 7;
constexpr int k_ = 1;  // Anything else.

using Board = std::vector<std::vector<int>>;  // By reel, lowest row first.

// Which reels lit how many, when the reels land one after another.
std::vector<int> LitByReel(const LandingRule& rule, const Board& board) {
  LandingCue cue(rule);
  std::vector<int> lit;
  for (int reel = 0; reel < static_cast<int>(board.size()); ++reel) {
    const auto landing = cue.Tally(reel, board[reel]);
    lit.push_back(static_cast<int>(std::ranges::count(landing.lit, true)));
  }
  return lit;
}

struct RuleCase {
  const char* name;
  LandingTest lights;
  bool countsUnlit;
  Board board;
  std::vector<int> lit;
};

TEST(LandingCueTest, LightsByItsRule) {
  const Board twoGaps = {{kScatter}, {k_}, {kScatter}, {k_}, {kScatter}};
  const Board everyReel = {{kScatter}, {kScatter}, {kScatter}, {kScatter}, {kScatter}};
  const std::vector<RuleCase> cases = {
      {"chain breaks at the first reel without one",
       Chain(),
       false,
       {{kScatter, kScatter}, {kScatter}, {k_}, {kScatter}, {kScatter}},
       {2, 1, 0, 0, 0}},
      {"chain over every second reel", Chain(0, 2), false, twoGaps, {1, 0, 1, 0, 1}},
      {"chain over every second reel, broken",
       Chain(0, 2),
       false,
       {{k_}, {k_}, {kScatter}, {k_}, {kScatter}},
       {0, 0, 0, 0, 0}},
      {"chain from the second reel", Chain(1), false, everyReel, {0, 1, 1, 1, 1}},
      {"chain over listed reels", ChainOver({0, 2, 4}), false, everyReel, {1, 0, 1, 0, 1}},
      {"chain over listed reels, broken at the second",
       ChainOver({0, 2, 4}),
       false,
       {{kScatter}, {kScatter}, {k_}, {kScatter}, {kScatter}},
       {1, 0, 0, 0, 0}},
      // A counted symbol outside the list neither starts nor breaks the chain.
      {"chain over middle reels, an unlisted one counted",
       ChainOver({1, 2, 3}),
       true,
       everyReel,
       {0, 1, 1, 1, 0}},
      {"one reel may miss",
       MissesAtMost(1),
       false,
       {{k_}, {kScatter}, {k_}, {kScatter}, {kScatter}},
       {0, 1, 0, 0, 0}},
      {"count needed before each reel",
       CountBefore({0, 0, 0, 1, 2}),
       false,
       {{k_}, {k_}, {kScatter}, {kScatter}, {kScatter}},
       {0, 0, 1, 1, 1}},
      {"too few before the last reels",
       CountBefore({0, 0, 0, 2, 2}),
       false,
       {{k_}, {k_}, {kScatter}, {kScatter}, {kScatter}},
       {0, 0, 1, 0, 0}},
      // An unlit symbol that still counts brings the later ones up to their need.
      {"unlit ones count",
       CountBefore({0, 0, 0, 2, 2}),
       true,
       {{k_}, {kScatter}, {k_}, {kScatter}, {kScatter}},
       {0, 1, 0, 0, 1}},
      {"a reel beyond the list never lights",
       CountBefore({0, 0}),
       false,
       everyReel,
       {1, 1, 0, 0, 0}},
      {"each reel after one that counted",
       [](const LandingTally& t) { return t.reel == 1 || t.previous; },
       false,
       {{kScatter}, {kScatter}, {kScatter}, {k_}, {kScatter}},
       {0, 1, 1, 0, 0}},
      {"kNever skips a reel",
       CountBefore({0, kNever, 1, kNever, 2}),
       false,
       everyReel,
       {1, 0, 1, 0, 1}},
  };
  for (const RuleCase& c : cases) {
    const LandingRule rule{
        .symbol = IsId(kScatter), .lights = c.lights, .countsUnlit = c.countsUnlit};
    EXPECT_EQ(LitByReel(rule, c.board), c.lit) << c.name;
  }
}

// A least count of symbols for each reel, counted with the reel's own or before it, and one symbol
// of a reel lit or all of them.
TEST(LandingCueTest, LightsByAMinimumForEachReel) {
  using OnEachReel = LandingRule::OnEachReel;
  // With its own on the first three reels, before it on the last two.
  const LandingRule reachForEachReel{
      .lights = ReelMinimum({1, 1, 1, 1, 2},
                            {Reach::ThroughThisReel, Reach::ThroughThisReel, Reach::ThroughThisReel,
                             Reach::EarlierReels, Reach::EarlierReels}),
      .countsUnlit = true};
  const struct {
    const char* name;
    LandingRule rule;
    Board board;
    std::vector<int> lit;
  } cases[] = {
      {"the fourth reel with one before",
       {.lights = ReelMinimum({0, 0, 0, 2, 3}), .countsUnlit = true},
       {{kScatter}, {k_}, {k_}, {kScatter}, {k_}},
       {1, 0, 0, 1, 0}},
      {"the fourth reel alone falls short",
       {.lights = ReelMinimum({0, 0, 0, 2, 3}), .countsUnlit = true},
       {{k_}, {k_}, {k_}, {kScatter}, {k_}},
       {0, 0, 0, 0, 0}},
      {"two on one reel reach it, the last lights",
       {.lights = ReelMinimum({0, 0, 0, 2, 3}),
        .countsUnlit = true,
        .onEachReel = OnEachReel::Last},
       {{k_}, {k_}, {k_}, {kScatter, kScatter}, {k_}},
       {0, 0, 0, 1, 0}},
      {"the fifth reel needs two before",
       {.lights = ReelMinimum({0, 0, 0, 2, 3}), .countsUnlit = true},
       {{kScatter}, {k_}, {k_}, {k_}, {kScatter}},
       {1, 0, 0, 0, 0}},
      {"the first of each reel",
       {.lights = ReelMinimum({1, 1, 1, 2, 3}),
        .countsUnlit = true,
        .onEachReel = OnEachReel::First},
       {{kScatter, kScatter}, {kScatter}, {k_}, {kScatter}, {k_}},
       {1, 1, 0, 1, 0}},
      // An unlit one on a reel that never lights still counts for the later reels.
      {"counted before the reel only",
       {.lights = ReelMinimum({kNever, kNever, kNever, 1, 2}, Reach::EarlierReels),
        .countsUnlit = true},
       {{kScatter}, {k_}, {k_}, {kScatter}, {kScatter}},
       {0, 0, 0, 1, 1}},
      {"nothing before the reel",
       {.lights = ReelMinimum({kNever, kNever, kNever, 1, 2}, Reach::EarlierReels),
        .countsUnlit = true},
       {{k_}, {k_}, {k_}, {kScatter}, {kScatter}},
       {0, 0, 0, 0, 0}},
      // Reels are counted, not symbols: two on one reel are one reel before the next.
      {"earlier reels with one, not their symbols",
       {.lights = ReelMinimum({0, 0, 0, 1, 2}, Reach::EarlierReelsWithOne)},
       {{kScatter, kScatter}, {k_}, {k_}, {kScatter}, {kScatter}},
       {2, 0, 0, 1, 1}},
      {"two on the first reel are still one reel",
       {.lights = ReelMinimum({0, 0, 0, 1, 2}, Reach::EarlierReelsWithOne)},
       {{kScatter, kScatter}, {k_}, {k_}, {k_}, {kScatter}},
       {2, 0, 0, 0, 0}},
      {"a reach for each reel",
       reachForEachReel,
       {{k_}, {kScatter}, {k_}, {kScatter}, {kScatter}},
       {0, 1, 0, 1, 1}},
      {"a reach for each reel, one short before the last",
       reachForEachReel,
       {{kScatter}, {k_}, {k_}, {k_}, {kScatter}},
       {1, 0, 0, 0, 0}},
      // Counts of its own, as if the answer held one on each of the first two reels whatever
      // the reels show: the reach is judged by them, not by the landing.
      {"counts of its own",
       {.lights = ReelMinimum({1, 1, 1, 1, 3}, {Reach::ThroughThisReel, Reach::EarlierReels},
                              [](int last) { return std::min(last + 1, 2); })},
       {{kScatter}, {kScatter}, {kScatter}, {kScatter}, {kScatter}},
       {1, 1, 1, 1, 0}},
      // Only lit ones count: two on the first reel open the last.
      {"lit ones counted on chosen reels",
       {.lights = CountBefore({0, kNever, 1, kNever, 2})},
       {{kScatter, kScatter}, {k_}, {k_}, {k_}, {kScatter}},
       {2, 0, 0, 0, 1}},
      {"lit ones counted, none on the first",
       {.lights = CountBefore({0, kNever, 1, kNever, 2})},
       {{k_}, {kScatter}, {kScatter}, {k_}, {kScatter}},
       {0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    LandingRule rule = c.rule;
    rule.symbol = IsId(kScatter);
    EXPECT_EQ(LitByReel(rule, c.board), c.lit) << c.name;
  }
}

TEST(LandingCueTest, SoundsByReelOrCountOrSymbol) {
  const Board board = {{kScatter}, {kScatter, kScatter}, {k_}, {kScatter}};
  const auto soundsOf = [&](LandingRule rule) {
    rule.symbol = IsId(kScatter);
    LandingCue cue(std::move(rule));
    std::vector<std::vector<int>> sounds;
    for (int reel = 0; reel < static_cast<int>(board.size()); ++reel) {
      sounds.push_back(cue.Tally(reel, board[reel]).sounds);
    }
    return sounds;
  };
  using Sounds = std::vector<std::vector<int>>;
  EXPECT_EQ(soundsOf({.soundIndex = [](const LandingTally& t) { return t.reel; }}),
            (Sounds{{0}, {1}, {}, {3}}));
  // The reels that counted before this one.
  EXPECT_EQ(soundsOf({.soundIndex = [](const LandingTally& t) { return t.reels; }}),
            (Sounds{{0}, {1}, {}, {2}}));
  EXPECT_EQ(soundsOf({.soundIndex = [](const LandingTally& t) { return t.symbols; },
                      .soundPerSymbol = true}),
            (Sounds{{1}, {2, 3}, {}, {4}}));
  EXPECT_EQ(soundsOf({.lights = Chain()}), (Sounds{{0}, {0}, {}, {}}));
  // Only the symbol kept of a reel sounds.
  EXPECT_EQ(soundsOf({.onEachReel = LandingRule::OnEachReel::Last,
                      .soundIndex = [](const LandingTally& t) { return t.row; },
                      .soundPerSymbol = true}),
            (Sounds{{0}, {1}, {}, {0}}));
  // Counted but not lit: no sound for the reel.
  EXPECT_EQ(soundsOf({.lights = Chain(), .countsUnlit = true}), (Sounds{{0}, {0}, {}, {}}));
}

TEST(LandingCueTest, ANewSpinStartsAtTheFirstReelLanded) {
  LandingCue cue({.symbol = IsId(kScatter), .lights = Chain()});
  const std::vector<int> scatter = {kScatter};
  cue.Tally(0, scatter);
  cue.Tally(1, scatter);
  EXPECT_EQ(cue.tally().reels, 2);
  // The first reel held still: the next spin begins at the second.
  EXPECT_THAT(cue.Tally(1, scatter).lit, testing::ElementsAre(false));
  EXPECT_EQ(cue.tally().reels, 0);
  cue.Reset();
  EXPECT_THAT(cue.Tally(0, scatter).lit, testing::ElementsAre(true));
}

class SymbolRoleTest : public MachineTest {
 protected:
  SymbolRoleTest() { EnterAndRest(); }
};

TEST_F(SymbolRoleTest, TheDataFileNamesTheSymbolsOfARole) {
  const auto isScatter = OfRole(*m_machine, SymbolRole::Scatter);
  EXPECT_TRUE(isScatter(MachineTest::kScatter));
  EXPECT_FALSE(isScatter(MachineTest::kExtra));
  EXPECT_EQ(IdOfRole(*m_machine, SymbolRole::Scatter), MachineTest::kScatter);
  // No symbol is wild here: there is no one id to read.
  EXPECT_THROW(IdOfRole(*m_machine, SymbolRole::Wild), Fault);
}

}  // namespace
}  // namespace lumora
