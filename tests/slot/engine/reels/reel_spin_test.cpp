/*
 * Spins whole boards step by step and checks where the reels land, which events they raise and in
 * what order. Most tests build a board, start it, give an answer, stop it and run until everything
 * rests, then compare the shown symbols with the answer. `HookedSpin` goes onto a reel by its name
 * in the board's params, and both feeds its own waits and speeds to the spin and records what the
 * spin hands to its hooks. Rows count upward in y from 0, and the extra symbols outside the window
 * sit at -1 and just past the last row.
 */
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <numbers>

#include "platform/scene/clock.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "slot/engine/reels/vertical_spin_3d.h"
#include "slot/engine/symbols/symbol_manager.h"
#include "tests/slot/engine/board_test.h"

namespace lumora {

// A spin that tells what its hooks are given, and whose steps a test chooses.
class HookedSpin final : public VerticalSpin {
 public:
  // One record for each symbol swapped in. `given` is noted by `IncomingState` and the rest by
  // `OnSymbolSwappedIn`, so comparing `given` with `state` shows whether the state that the hook
  // returned reached the symbol.
  struct SwapIn {
    SymbolState given;  // The state that the move gives.
    SymbolState state;  // The state that the symbol came in with.
    SpinState spinState;
    int stripIndex;
    int neighbourStripIndex;
    // With 1, symbols come in at list index 0 and the strip index goes down from the neighbour's;
    // otherwise they come in at the last index.
    int dir;
    bool atLeadingEnd;  // It is the newest symbol at the end where symbols come in.
  };

  Steps steps;
  int markedId = -100;  // Comes in as `ETC_1` during the slowdown.
  std::vector<SwapIn> swaps;
  int blockRows = 0;            // The target waits for a strip position that is a multiple of it.
  float speedUp = 0;            // Of the full spin, each second.
  float staggerStep = 0;        // Each reel waits this much longer than the one on its left.
  bool staggerFullSpin = true;  // Then waits so that the reels reach their full spin together.
  mutable int refusals = 0;     // Symbols that came in during the slowdown, but not as the target.

 private:
  Steps GetSteps() const override { return steps; }
  float FullSpinSpeed(float elapsed) const override {
    // Grows linearly with time: with `speedUp` 2, the base speed is doubled after 0.5 s and
    // tripled after 1 s.
    return VerticalSpin::FullSpinSpeed(elapsed) * (1 + speedUp * elapsed);
  }
  float DelayBeforeWindUp() const override { return staggerStep * m_Reel->index(); }
  // The 2 is the index of the last of three reels. With a step of 0.2, the waits before the
  // wind-up are 0, 0.2 and 0.4 s and those here 0.4, 0.2 and 0 s, so each reel waits 0.4 s in
  // total. A fourth reel would get a negative wait.
  float DelayBeforeFullSpin() const override {
    return staggerFullSpin ? staggerStep * (2 - m_Reel->index()) : 0;
  }
  bool MayPlaceTarget() const override {
    // The zero test has to come first, since it keeps the remainder from dividing by zero. With 3
    // rows to a block, strip position 4 is refused and 6 is accepted.
    const bool may = blockRows == 0 || m_Reel->GetReelStripsCurrentIndex() % blockRows == 0;
    if (!may) ++refusals;
    return may;
  }
  // Runs before `OnSymbolSwappedIn` for the same symbol and leaves the original state in `m_given`
  // for it, which is why that field is mutable.
  SymbolState IncomingState(const Symbol& symbol, SymbolState state) const override {
    m_given = state;
    return symbol.ID() == markedId && m_SpinState == SpinState::SlowdownState ? SymbolState::ETC_1
                                                                              : state;
  }
  // Needs a state left by `IncomingState`, as `m_given` is dereferenced unchecked. Resetting it
  // afterwards ties each record to its own call, so that an old state is not reported for a later
  // symbol.
  void OnSymbolSwappedIn(Symbol& symbol, int dir, int neighbourStripIndex) override {
    const int newest = dir == 1 ? 0 : m_Reel->SymbolListCount() - 1;
    swaps.push_back({*m_given, symbol.GetState(), m_SpinState, symbol.reelStripsIndex,
                     neighbourStripIndex, dir,
                     &m_Reel->GetSymbolIncludeExtraSymbols(newest) == &symbol});
    m_given.reset();
  }

  mutable std::optional<SymbolState> m_given;
};

LUMORA_COMPONENT(HookedSpin);

namespace {

using enum SymbolState;
using testing::ElementsAre;

class ReelSpinTest : public BoardTest {
 protected:
  static int RandomId() { return Random::Range(kLowestId, kScatter + 1); }
  static bool OneIn(int count) { return Random::Range(0, count) == 0; }

  // Gives each reel its own strip under the one mode "normal". About a third are very short, so
  // that a strip can be shorter than the reel's window and its indexes wrap within a single view.
  void RandomiseStrips() {
    SlotDataReelStrips mode{.id = "normal"};
    for (int reel = 0; reel < m_reels->GetCount(); ++reel) {
      std::vector<int> ids(OneIn(3) ? Random::Range(1, 5) : Random::Range(5, 40));
      std::ranges::generate(ids, RandomId);
      mode.symbolIdList.push_back(fmt::to_string(fmt::join(ids, ",")));
    }
    m_strips.Init({mode});
  }

  // Zero duration and zero offset are drawn separately, because the continuous ranges would hardly
  // ever produce exactly zero.
  void RandomiseSpins() {
    for (const Ref<Reel>& reel : m_reels->Reels()) {
      BaseReelSpin& spin = *reel->spin();
      spin.reverse = OneIn(3);
      spin.m_SpinSpeed = Random::Range(8.0f, 90.0f);
      spin.m_SlowdownSpinDuration = OneIn(5) ? 0 : Random::Range(0.05f, 0.4f);
      spin.m_SlowdownSpinRelativePosY = OneIn(5) ? 0 : Random::Range(-2.0f, 2.0f);
    }
  }

  // The cells are centred on the reel's origin: with 3 rows the factors are -1, 0 and 1, with 4
  // rows -1.5, -0.5, 0.5 and 1.5. A failed `ASSERT` leaves just this helper, so a caller that must
  // stop too wraps it in `ASSERT_NO_FATAL_FAILURE`.
  void ExpectSymbolsInTheirCells() const {
    for (const Ref<Reel>& reel : m_reels->Reels()) {
      // Swapping must neither lose symbols nor pile them up.
      ASSERT_EQ(reel->SymbolListCount(), reel->symbolCount());
      for (int row = 0; row < reel->activeSymbolCount(); ++row) {
        const float y = kCell.y * static_cast<float>(2 * row + 1 - reel->activeSymbolCount()) / 2;
        ASSERT_NEAR(reel->GetSymbol(row).GetNode().LocalPosition().y, y, 0.001f);
      }
    }
  }
};

TEST_F(ReelSpinTest, RestsOnExactlyTheAnswerWhateverTheStripsAndSettings) {
  // The last two are boards of one-cell reels, 3 x 3 and 6 x 5 of them.
  for (const auto& [columns, rows] : {std::pair{3, 3}, {5, 3}, {5, 4}, {9, 1}, {30, 1}}) {
    const bool ofCells = rows == 1;
    MakeBoard({.columns = columns,
               .rows = rows,
               .board = ofCells ? "cell_board" : "board",
               .cellColumns = columns == 30 ? 6 : 3,
               .cellRows = columns == 30 ? 5 : 3});
    m_reels->SetAllReelStopDelay(0);
    // The board of thirty reels gets fewer spins than the others.
    for (int spin = 0; spin < (columns == 30 ? 10 : 40); ++spin) {
      SCOPED_TRACE(fmt::format("{}x{}, spin {}", columns, rows, spin));
      RandomiseStrips();
      RandomiseSpins();
      Grid answer(columns, std::vector<int>(rows));
      for (std::vector<int>& column : answer) std::ranges::generate(column, RandomId);
      ReelStop stop{.nudgeImmediately = OneIn(2)};
      if (OneIn(4)) {
        for (int i = 0; i < columns; ++i) stop.nudgeCountArr.push_back(Random::Range(-2, 3));
      }
      // Set on every pass, so that a scale of 10 does not carry over into the next spin.
      Clock::SetTimeScale(OneIn(4) ? 10 : 1);

      m_reels->StartSpin();
      // The number of steps is random, so the answer and the stop can reach the reels at different
      // stages of the start.
      Step(Random::Range(0, 20));
      Answer(answer);
      m_reels->StopSpin(stop);
      Step(Random::Range(0, 60));
      // The second stop repeats the first one's nudges and adds force. After up to a second or so
      // of steps it may find a reel still spinning, slowing down or already landed, and the answer
      // must hold in each case.
      stop.forceStop = true;
      if (OneIn(2)) m_reels->StopSpin(stop);
      ASSERT_NO_FATAL_FAILURE(RunToRest());

      ASSERT_EQ(Shown(), answer);
      ASSERT_NO_FATAL_FAILURE(ExpectSymbolsInTheirCells());
    }
  }
}

TEST_F(ReelSpinTest, RaisesItsEventsInOrderAndNudgesOntoTheAnswer) {
  MakeBoard({.columns = 1});
  BaseReelSpin& spin = *m_reels->GetReel(0).spin();
  std::string log;
  for (const auto& [event, name] : {std::pair{&spin.onReady, "ready "},
                                    {&spin.onSpin, "spin "},
                                    {&spin.onSlowdownStart, "slow "},
                                    {&spin.onSlowdownReachedStopLine, "line "},
                                    {&spin.onSlowdownEnd, "landed "},
                                    {&spin.onEnd, "end "},
                                    {&spin.onNudgeStart, "nudge "},
                                    {&spin.onNudgeEnd, "nudged "},
                                    {&spin.onIdle, "idle"}}) {
    // `name` is captured by copy because the loop's variables are gone by the time the events are
    // raised.
    event->Subscribe(this, [&log, name] { log += name; });
  }
  Grid landed;
  // Takes the board as it stands after the landing but before the nudge, since `onEnd` comes ahead
  // of `onNudgeStart`.
  spin.onEnd.Subscribe(this, [&] { landed = Shown(); });

  // A count of -2 makes the reel land two rows away from the answer: row 0 first shows the 1 that
  // belongs in row 2, and the nudge then carries it there.
  Play({{3, 2, 1}}, {.nudgeCountArr = {-2}});
  EXPECT_EQ(log, "ready spin slow line landed end nudge nudged idle");
  EXPECT_EQ(landed[0][0], 1);
  EXPECT_EQ(Shown(), (Grid{{3, 2, 1}}));
}

TEST_F(ReelSpinTest, HooksSeeEverySymbolThatComesInWithItsState) {
  for (const bool upward : {false, true}) {
    MakeBoard({.columns = 1, .params = R"("spin": "HookedSpin")"});
    auto& spin = static_cast<HookedSpin&>(*m_reels->GetReel(0).spin());
    spin.reverse = upward;
    spin.markedId = kScatter;
    spin.m_SlowdownSpinRelativePosY = 0.4f;
    spin.m_EndSpinDuration = 0.2f;
    // The scatters are part of the answer itself, so marked symbols come in during the slowdown
    // whatever the rest of the strip holds.
    Start({{kScatter, 2, kScatter}});
    RunFor(0.5);
    m_reels->StopSpin(false);
    RunToRest();
    // With no records the loop below would pass without checking anything.
    ASSERT_FALSE(spin.swaps.empty());

    const int length = m_reels->GetReel(0).GetReelStripsLength();
    bool markedInSlowdown = false;
    for (const HookedSpin::SwapIn& swap : spin.swaps) {
      SCOPED_TRACE(
          fmt::format("strip index {} after {}", swap.stripIndex, swap.neighbourStripIndex));
      EXPECT_TRUE(swap.atLeadingEnd);
      // It comes from the strip position next to its neighbour's, on the side it comes in from.
      EXPECT_EQ(swap.stripIndex, (swap.neighbourStripIndex - swap.dir + length) % length);
      const bool marked =
          m_reels->GetReel(0).GetReelStrips().GetInfo(swap.stripIndex).id == kScatter &&
          swap.spinState == SpinState::SlowdownState;
      markedInSlowdown |= marked;
      EXPECT_EQ(swap.state, marked ? ETC_1 : swap.given);
      // Symbols that come in during the wind-up are given the spinning state from the outset.
      if (swap.spinState == SpinState::StartState) EXPECT_EQ(swap.given, SPIN);
    }
    // Proves that the marked branch was really taken, which the loop alone does not.
    EXPECT_TRUE(markedInSlowdown);
    EXPECT_EQ(Shown(), (Grid{{kScatter, 2, kScatter}}));
  }
}

TEST_F(ReelSpinTest, StepsChooseTheLandingAndHowANudgeGoes) {
  MakeBoard({.columns = 1, .params = R"("spin": "HookedSpin")"});
  auto& spin = static_cast<HookedSpin&>(*m_reels->GetReel(0).spin());
  std::string log;
  for (const auto& [event, name] : {std::pair{&spin.onSlowdownReachedStopLine, "line "},
                                    {&spin.onSlowdownEnd, "landed "},
                                    {&spin.onNudgeStart, "nudge "},
                                    {&spin.onNudgeEnd, "nudged "}}) {
    event->Subscribe(this, [&log, name] { log += name; });
  }
  // Landing in one move leaves out the stop-line event, and the nudge goes by silently, so "landed
  // " is all that the log holds after the first spin.
  spin.steps = {.landInOneMove = true, .raiseNudgeEvents = false, .forcedStopReleasesNudge = false};
  spin.m_SlowdownSpinRelativePosY = 0.5f;
  spin.m_EndSpinDuration = 0.1f;

  // A forced stop does not release the nudge that the reel was given; only `StartNudge` does.
  Start({{3, 2, 1}});
  RunFor(0.3);
  m_reels->StopSpin(true);
  m_reels->GetReel(0).StopSpin(1, /*nudgeImmediately=*/false, /*forceStop=*/true, 0);
  ASSERT_TRUE(RunUntil([&] { return spin.currentState() == SpinState::NudgeState; }));
  // A full second in the nudge state shows that the reel is held there and not merely slow to go
  // on.
  RunFor(1);
  EXPECT_EQ(spin.currentState(), SpinState::NudgeState);
  m_reels->StartNudge();
  RunToRest();
  EXPECT_EQ(log, "landed ");
  EXPECT_EQ(Shown(), (Grid{{3, 2, 1}}));

  log.clear();
  // Default steps bring back the stop-line and nudge events on the same spin object, so a spin's
  // steps can change between two spins.
  spin.steps = {};
  Play({{4, 5, 1}}, {.nudgeCountArr = {1}, .nudgeImmediately = true});
  EXPECT_EQ(log, "line landed nudge nudged ");
  EXPECT_EQ(Shown(), (Grid{{4, 5, 1}}));
}

TEST_F(ReelSpinTest, SpeedStaggerAndBlockAlignedStopStillLandTheAnswer) {
  MakeBoard({.columns = 3, .params = R"("spin": "HookedSpin")"});
  // Without a start delay of the reels' own, the hooks' waits are all that sets the reels apart.
  m_reels->SetAllReelStartDelay(0);
  std::vector<int64_t> ready(3), spinning(3);
  for (const Ref<Reel>& reel : m_reels->Reels()) {
    auto& spin = static_cast<HookedSpin&>(*reel->spin());
    spin.blockRows = 3;
    spin.speedUp = 2;
    spin.staggerStep = 0.2f;
    // The index is copied into each callback, while the vectors are shared by reference and must
    // outlive the spin.
    spin.onReady.Subscribe(this, [&, i = reel->index()] { ready[i] = Clock::Frame(); });
    spin.onSpin.Subscribe(this, [&, i = reel->index()] { spinning[i] = Clock::Frame(); });
  }
  const int64_t start = Clock::Frame();
  const Grid answer{{1, 2, 3}, {4, 5, 0}, {kScatter, kWild, 1}};
  Play(answer);
  EXPECT_EQ(Shown(), answer);
  // The reels wind up 0.2 s apart, and reach their full spin together.
  EXPECT_NEAR(ready[1] - start, 0.2 * 60, 2);
  // Frames are counted at 60 a second: 0.2 s is 12 frames and 0.4 s is 24, give or take 2.
  EXPECT_NEAR(ready[2] - start, 0.4 * 60, 2);
  EXPECT_NEAR(spinning[0], spinning[2], 2);
  // The strips are not blocks of three, so some reel must have run on past a symbol.
  int refusals = 0;
  for (const Ref<Reel>& reel : m_reels->Reels()) {
    refusals += static_cast<HookedSpin&>(*reel->spin()).refusals;
  }
  EXPECT_GT(refusals, 0);
}

// Reels whose waits before the wind-up and the full spin differ still take their turns in the
// order of the reels: stopped together, they land together, and report from left to right.
TEST_F(ReelSpinTest, StaggeredReelsStoppedTogetherReportFromLeftToRight) {
  MakeBoard({.columns = 3, .params = R"("spin": "HookedSpin")"});
  m_reels->SetAllReelStartDelay(0);
  std::vector<std::pair<int64_t, int>> landed;
  // Subscribed once, outside the loop; a subscription in each pass would enter every landing twice
  // in the second one.
  m_reels->onSlowdownEnd.Subscribe(
      this, [&](int reel, Reel&) { landed.emplace_back(Clock::Frame(), reel); });
  for (const bool staggerFullSpin : {false, true}) {
    SCOPED_TRACE(staggerFullSpin ? "staggered to the full spin" : "staggered wind-ups");
    for (const Ref<Reel>& reel : m_reels->Reels()) {
      auto& spin = static_cast<HookedSpin&>(*reel->spin());
      spin.staggerStep = 0.2f;
      spin.staggerFullSpin = staggerFullSpin;
    }
    landed.clear();
    Start(Plain());
    // One second is longer than the 0.4 s that the waits add up to, so the stop finds all three
    // reels past them.
    RunFor(1);
    m_reels->StopSpin(true);
    RunToRest();
    // Must stop the test on failure, since the next check reads `landed[0]`.
    ASSERT_EQ(landed.size(), 3u);
    // Every frame is compared with the first one, so the landings must share a frame, and the
    // order of the entries must be the order of the reels.
    EXPECT_THAT(landed,
                ElementsAre(testing::Pair(landed[0].first, 0), testing::Pair(landed[0].first, 1),
                            testing::Pair(landed[0].first, 2)));
  }
}

TEST_F(ReelSpinTest, ForcedStopDividesTheSlowdown) {
  MakeBoard({.columns = 1});
  BaseReelSpin& spin = *m_reels->GetReel(0).spin();
  spin.m_SlowdownSpinDuration = 1.5f;
  // The plain stop takes the full 1.5 s, a forced one 1.5 / 1.5 = 1.0 s, and an overtime of 0.7 s
  // is subtracted, leaving 1.5 - 0.7 = 0.8 s. The tolerance of 0.06 s is between three and four
  // frames.
  for (const auto& [forced, overTime, seconds] :
       {std::tuple{false, 0.0f, 1.5}, {true, 0.0f, 1.0}, {false, 0.7f, 0.8}}) {
    spin.StartSpin();
    RunFor(0.5);
    const double start = Clock::Time();
    spin.StopSpin(forced, overTime);
    ASSERT_TRUE(RunUntil([&] { return spin.currentState() == SpinState::EndState; }));
    EXPECT_NEAR(Clock::Time() - start, seconds, 0.06);
    // Brings the reel back to rest before the next case starts it again.
    RunToRest();
  }
}

TEST_F(ReelSpinTest, SymbolsAppearOnlyInActiveRowsThatAreNotCovered) {
  MakeBoard({.columns = 1});
  Reel& reel = m_reels->GetReel(0);
  reel.spin()->SetActiveRow(2, false);
  const Ref<Symbol> sticky = reel.AddStickySymbol(1, kWild, false);
  Start(Plain());
  m_reels->StopSpin(false);
  ASSERT_TRUE(RunUntil([&] { return reel.spin()->currentState() == SpinState::EndState; }));
  // The list runs from the extra symbol below to the one above. Row 0 appears, row 1 lies under
  // the sticky symbol and stays normal, and row 2 is inactive, so it is treated like the extras.
  EXPECT_THAT(StatesOf(0), ElementsAre(NOT_APPEAR, APPEAR, NORMAL, NOT_APPEAR, NOT_APPEAR));
  RunToRest();
  EXPECT_THAT(StatesOf(0), ElementsAre(NOT_APPEAR, SPIN_STOP, SPIN_STOP, SPIN_STOP, NOT_APPEAR));
  EXPECT_EQ(sticky->GetState(), STICKY);
  // The middle of three rows is at y 0, so the sticky symbol did not travel with the reel.
  EXPECT_NEAR(sticky->GetNode().LocalPosition().y, 0, 0.001f);
}

TEST_F(ReelSpinTest, GoesOnAfterItsNodeWasInactive) {
  MakeBoard({.columns = 1});
  Start(Plain());
  RunFor(0.5);
  m_board->SetActive(false);
  // One step passes while the board is inactive, so the spin really misses a frame in the middle
  // of its motion.
  Step();
  m_board->SetActive(true);
  m_reels->StopSpin(false);
  RunToRest();
  EXPECT_EQ(Shown(), Plain());
}

TEST_F(ReelSpinTest, DrumBendsTheReelAndLeavesStraightBackward) {
  BuildBoard({.columns = 1, .params = R"("spin": "VerticalSpin3D")"});
  // Four cells make up the circumference, so 2 * pi * radius = 4 * cell height; a cell of height 1
  // gives a radius of about 0.64.
  constexpr float kRadius = 2 * kCell.y / std::numbers::pi_v<float>;  // A cell is a quarter turn.
  Reel& reel = m_reels->GetReel(0);
  // The radius is set between building the board and `InitReels`, so it is in place when the reels
  // are set up.
  reel.GetNode().Get<VerticalSpin3D>()->radius = kRadius;
  InitReels();
  Play(Plain());
  EXPECT_EQ(Shown(), Plain());
  // Row 1 is the centre and lies flat. Row 2 is a quarter turn up, one radius high and one radius
  // back. Row -1 is two cells down: the first takes it through the quarter turn to -90 degrees,
  // the second straight back by a cell height without turning further.
  for (const auto& [row, y, z, turn] : {std::tuple{1, 0.0f, 0.0f, 0},
                                        {2, kRadius, kRadius, 90},
                                        {-1, -kRadius, kRadius + kCell.y, -90}}) {
    const Node& symbol = reel.GetSymbol(row).GetNode();
    EXPECT_NEAR(symbol.LocalPosition().y, y, 0.01f);
    EXPECT_NEAR(symbol.LocalPosition().z, z, 0.01f);
    EXPECT_NEAR(symbol.WorldRotation().x, turn, 0.5f);
  }
}

TEST_F(ReelSpinTest, ReelSetsStatesAndReplacesSymbolsByRow) {
  MakeBoard({.columns = 1});
  Play({{3, 2, 1}});
  Reel& reel = m_reels->GetReel(0);
  // Picks by row: rows 0 and 2 get the first state, and everything else, the extra symbols
  // included, gets the second.
  reel.SetAllSymbolsState(std::vector{0, 2}, HIT, NO_HIT);
  EXPECT_THAT(StatesOf(0), ElementsAre(NO_HIT, HIT, NO_HIT, HIT, NO_HIT));

  const Ref<Symbol> sticky = reel.AddStickySymbol(1, kWild, false);
  EXPECT_FALSE(reel.AddStickySymbol(1));
  // Picks by id: the sticky wild takes `ETC_1` and the others `NORMAL`, but the symbol covered in
  // row 1 keeps the `NO_HIT` it had.
  reel.SetAllSymbolsState(kWild, ETC_1, NORMAL, /*ignoreStickySymbols=*/false);
  EXPECT_THAT(StatesOf(0), ElementsAre(NORMAL, NORMAL, NO_HIT, NORMAL, NORMAL));
  EXPECT_EQ(sticky->GetState(), ETC_1);
  // The wild exists only as a sticky symbol, so the flag decides whether it is found.
  EXPECT_TRUE(reel.ContainSymbol(kWild, true));
  EXPECT_FALSE(reel.ContainSymbol(kWild, false));

  // Changing the id leaves the symbol at its strip position.
  EXPECT_EQ(reel.SetSymbol(1, 5).reelStripsIndex, 1);
  reel.SetSymbol(2, 0);
  reel.ReplaceSymbol(0, 0);
  EXPECT_EQ(Shown(), (Grid{{1, 5, 0}}));
  ExpectSymbolsInTheirCells();
  EXPECT_EQ(reel.GetSymbolIndex(reel.GetSymbol(-1)), -1);
  // Three rows and two extras make -1 to 3 the valid rows.
  EXPECT_THROW(reel.GetSymbol(4), Fault);
}

TEST_F(ReelSpinTest, ReelsWithPoolsOfTheirOwnDoNotNeedTheGames) {
  BuildBoard({.columns = 1});
  SymbolPools pools;
  pools.Init(m_model.symbolInfoList(), 0);
  m_reels->UseSymbolPools(pools);
  // Released before the reels are set up, so that neither the setup nor the spin can draw on the
  // game's own pools.
  SymbolManager::Instance().Release();
  InitReels();
  Play(Plain());
  EXPECT_EQ(Shown(), Plain());
}

}  // namespace
}  // namespace lumora
