#include "slot/kit/effects/flights.h"

#include <gmock/gmock.h>

#include <cmath>

#include "framework/motion/curve_motion.h"
#include "platform/animation/skeleton.h"
#include "slot/kit/board/landing_cue.h"
#include "slot/kit/board/visible_symbols.h"
#include "tests/slot/engine/board_test.h"

namespace lumora {
namespace {

class FlightsTest : public BoardTest {
 protected:
  FlightsTest() {
    MakeBoard({});
    m_pool.emplace(2, []() -> Ref<Skeleton> { return Node::Create("Moon").Add<Skeleton>(); });
  }

  // Scatters on the lowest row of the first and the last reel.
  Grid WithScatters() const {
    Grid grid = Plain();
    grid.front().back() = kScatter;
    grid.back().back() = kScatter;
    return grid;
  }

  std::optional<ObjectPool<Skeleton>> m_pool;
};

TEST_F(FlightsTest, OnlyShownSymbolsFlyAndEachLandsOnce) {
  Play(WithScatters());
  Flights flights(*m_pool, m_machine->GetNode(), {.stagger = 0.1f, .seconds = 0.3f});
  for (const auto& [cell, symbol] : VisibleSymbols(*m_reels)) {
    if (symbol->ID() == kScatter) flights.Add(symbol);
  }
  // One that passed by below the rows, and one that has since been replaced on its row.
  flights.Add(m_reels->GetReel(1).GetSymbolIncludeExtraSymbols(0));
  flights.Add(m_reels->GetReel(2).GetSymbol(1));
  m_reels->GetReel(2).SetSymbol(1, kWild);
  // And one from a place to a place of its own, set off last.
  const Vec3 own{-2, -1, 0};
  flights.Add(Vec3{0, 0, 0}, own);
  ASSERT_EQ(flights.Count(), 5);
  EXPECT_EQ(m_pool->BusyCount(), 5);

  const Vec3 target{3, 2, 0};
  std::vector<std::optional<SymbolCoord>> landed;
  std::vector<Vec3> landedAt;
  RoutineHandle flying = StartRoutine(
      *m_machine, flights.FlyAll(m_reels, target, [&](const Flights::Landing& landing) {
        landed.push_back(landing.cell);
        landedAt.push_back(landing.object->WorldPosition());
        EXPECT_TRUE(landing.object->IsActiveSelf());
      }));
  EXPECT_EQ(m_pool->BusyCount(), 3) << "the two that are not shown went back at once";
  ASSERT_TRUE(RunUntil([&] { return !flying.IsRunning(); }));

  EXPECT_THAT(landed, testing::ElementsAre(SymbolCoord{0, 0}, SymbolCoord{4, 0}, std::nullopt));
  ASSERT_EQ(landedAt.size(), 3);
  for (const Vec3 at : {landedAt[0], landedAt[1]}) {
    EXPECT_FLOAT_EQ(at.x, target.x);
    EXPECT_FLOAT_EQ(at.y, target.y);
  }
  EXPECT_FLOAT_EQ(landedAt[2].x, own.x);
  EXPECT_FLOAT_EQ(landedAt[2].y, own.y);
  EXPECT_EQ(m_pool->BusyCount(), 0);
  EXPECT_EQ(m_reels->GetReel(0).GetSymbol(0).ID(), kScatter) << "the reel's symbol stays put";
}

TEST_F(FlightsTest, ObjectsGoBackWhenTheFlightsGoFirst) {
  Play(WithScatters());
  RoutineHandle flying;
  int landings = 0;
  {
    Flights flights(*m_pool, m_machine->GetNode(), {.seconds = 5});
    flights.Add(m_reels->GetReel(0).GetSymbol(0));
    flying = StartRoutine(
        *m_machine, flights.FlyAll(m_reels, {}, [&](const Flights::Landing&) { ++landings; }));
    Step(5);
    EXPECT_EQ(m_pool->BusyCount(), 1);
  }
  EXPECT_EQ(m_pool->BusyCount(), 0);
  ASSERT_TRUE(RunUntil([&] { return !flying.IsRunning(); }));
  EXPECT_EQ(landings, 0);
  EXPECT_EQ(m_pool->BusyCount(), 0);
}

// Halfway, a flight along the arc of its object's `CurveMotion`, or jumping, stands off the
// straight line by what the arc or the hop gives; each still ends on its target.
TEST_F(FlightsTest, AFlightTakesThePathOfItsPlan) {
  ObjectPool<CurveMotion> curves(1, []() -> Ref<CurveMotion> {
    CurveMotion& curve = Node::Create("Wild").Add<CurveMotion>();
    curve.curveMin = curve.curveMax = 0.5f;  // The centre 5 units below the middle.
    return curve;
  });
  const Vec3 from{-4, 0, 0};
  const Vec3 to{4, 0, 0};
  const struct {
    FlightMove move;
    float heightHalfway;
  } cases[] = {
      {nullptr, 0},
      // On a circle about (0, -5) through (-4, 0): its top lies sqrt(41) - 5 above the line.
      {AlongCurveMotion(), std::sqrt(41.0f) - 5},
      {Jumping(3, 1), 3},
  };
  for (const auto& [move, heightHalfway] : cases) {
    Flights flights(curves, m_machine->GetNode(),
                    {.seconds = 1, .ease = Ease::Linear, .move = move});
    const Ref<Node> object = flights.Add(from, to);
    std::optional<Vec3> landedAt;
    RoutineHandle flying =
        StartRoutine(*m_machine, flights.FlyAll(m_reels, {}, [&](const Flights::Landing& landing) {
          landedAt = landing.object->WorldPosition();
        }));
    RunFor(0.5);
    EXPECT_NEAR(object->WorldPosition().x, 0, 0.2f) << heightHalfway;
    EXPECT_NEAR(object->WorldPosition().y, heightHalfway, 0.1f) << heightHalfway;
    ASSERT_TRUE(RunUntil([&] { return !flying.IsRunning(); }));
    ASSERT_TRUE(landedAt);
    EXPECT_NEAR(landedAt->x, to.x, 1e-4f);
    EXPECT_NEAR(landedAt->y, to.y, 1e-4f);
  }
}

class LandingCueBoardTest : public BoardTest {};

TEST_F(LandingCueBoardTest, LightsAsReelsLandAndUndoesABrokenChain) {
  MakeBoard({});
  LandingCue cue({.symbol = IsId(kScatter),
                  .lights = Chain(),
                  .keepsLit = [](const LandingTally& t) { return t.reel > 2 || t.here > 0; }});
  Grid grid = Plain();
  grid[0].back() = kScatter;
  grid[1].back() = kScatter;
  Play(grid);
  for (int reel = 0; reel < 3; ++reel) {
    cue.Land(m_reels->GetReel(reel), /*forcedStop=*/false);
  }
  EXPECT_EQ(m_reels->GetReel(0).GetSymbol(0).GetState(), SymbolState::ETC_1);
  EXPECT_EQ(m_reels->GetReel(1).GetSymbol(0).GetState(), SymbolState::ETC_1);
  EXPECT_FALSE(cue.End(1, *m_reels));
  // The third reel broke the chain: the first two go back to normal.
  EXPECT_TRUE(cue.End(2, *m_reels));
  EXPECT_EQ(m_reels->GetReel(0).GetSymbol(0).GetState(), SymbolState::NORMAL);
  EXPECT_EQ(m_reels->GetReel(1).GetSymbol(0).GetState(), SymbolState::NORMAL);
}

}  // namespace
}  // namespace lumora
