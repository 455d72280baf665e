#include <algorithm>
#include <map>

#include "framework/sound/sound_manager.h"
#include "platform/scene/clock.h"
#include "platform/templates/binder.h"
#include "slot/engine/reels/reel_layout.h"
#include "slot/engine/reels/reel_sound.h"
#include "slot/engine/reels/reel_vibration.h"
#include "tests/slot/engine/board_test.h"

namespace lumora {

// A second set of reels, which may keep quiet about the reels that a stop finds at rest.
class SecondReelController final : public ReelController {
 public:
  bool reportSkipped = false;

 private:
  Style GetStyle() const override { return {.reportSkippedReels = reportSkipped}; }
};

LUMORA_COMPONENT(SecondReelController);

// Counts as many reels as it is told, as a game does whose board changes size with its mode.
class CountedReelController final : public ReelController {
 public:
  int counted = -1;
  int GetCount() const override { return counted < 0 ? ReelController::GetCount() : counted; }
};

LUMORA_COMPONENT(CountedReelController);

class SkipCounter final : public Component {
 public:
  void Bind(Binder& b) override {
    Component::Bind(b);
    b.Handler("OnSkip", &SkipCounter::OnSkip);
  }
  std::vector<int> skipped;

 private:
  void OnSkip(int reelIndex) { skipped.push_back(reelIndex); }
};

LUMORA_COMPONENT(SkipCounter);

namespace {

using testing::Each;
using testing::ElementsAre;

// A reel's report of one moment of its spin.
struct Report {
  int64_t frame;
  int reel;
  auto operator<=>(const Report&) const = default;
  friend void PrintTo(const Report& report, std::ostream* os) {
    *os << "reel " << report.reel << " in frame " << report.frame;
  }
};

class ReelControllerTest : public BoardTest {
 protected:
  // Steps to rest, and gives the frame in which each reel was first seen in that state.
  std::vector<int64_t> FramesOf(SpinState state) {
    std::vector<int64_t> frames(m_reels->GetCount());
    EXPECT_TRUE(RunUntil([&] {
      for (const Ref<Reel>& reel : m_reels->Reels()) {
        int64_t& frame = frames[reel->index()];
        if (frame == 0 && reel->spin()->currentState() == state) frame = Clock::Frame();
      }
      return !m_reels->IsSpin();
    }));
    return frames;
  }

  void SpinUp() {
    Start(Plain());
    RunFor(1);
  }
};

TEST_F(ReelControllerTest, EachReelStopsItsDelayAfterTheLastHasLanded) {
  MakeBoard({.columns = 3});
  m_reels->SetAllReelStopDelay(0.2f);
  m_reels->SetAdditionalDurationTimeOnce(2, 1.5f);
  std::vector<int64_t> landed;
  m_reels->onSlowdownEnd.Subscribe(this, [&] { landed.push_back(Clock::Frame()); });
  SpinUp();
  m_reels->StopSpin(false);
  const auto slowing = FramesOf(SpinState::SlowdownState);
  // The sequence and the reel each take up to a frame to see what the other has done.
  EXPECT_NEAR(slowing[1] - landed[0], 0.2 * 60 + 2, 2);
  EXPECT_NEAR(slowing[2] - landed[1], 1.7 * 60 + 2, 2);
  EXPECT_EQ(m_reels->GetAdditionalDurationTime(2), 0);
}

TEST_F(ReelControllerTest, ForcedStopsAndGroupsStopTogether) {
  MakeBoard({});
  SpinUp();
  m_reels->StopSpin(true);
  auto frames = FramesOf(SpinState::SlowdownState);
  EXPECT_THAT(frames, Each(frames[0]));

  SpinUp();
  m_reels->StopSpin({.asyncStartIdx = 1, .asyncEndIdx = 3});
  frames = FramesOf(SpinState::SlowdownState);
  EXPECT_THAT(frames, ElementsAre(testing::Lt(frames[1]), frames[1], frames[1], frames[1],
                                  testing::Gt(frames[1])));
}

// Reels that land in one frame report in reel order, whenever each of them began to turn: a count
// of landings that runs from reel to reel relies on it. Two spins in a row, as the reels' routines
// begin their waits anew at each rest.
TEST_F(ReelControllerTest, ReelsReportTheirStopsInTheOrderOfTheReels) {
  struct Case {
    const char* name;
    bool forceStop;
    double stopAfter;  // Seconds into the spin.
    bool landTogether;
  };
  const Case cases[] = {
      {"a forced stop at full speed", true, 0.5, true},
      {"a forced stop while the last reels wait to start", true, 0.05, false},
      {"a stop in turn", false, 0.5, false},
  };
  MakeBoard({});
  for (const Case& c : cases) {
    for (int spin = 0; spin < 2; ++spin) {
      SCOPED_TRACE(testing::Message() << c.name << ", spin " << spin);
      std::map<std::string, std::vector<Report>> reports;
      for (auto [name, event] : {std::pair{"slowdown start", &m_reels->onSlowdownStart},
                                 {"landing", &m_reels->onSlowdownEnd},
                                 {"end", &m_reels->onEnd},
                                 {"idle", &m_reels->onIdle}}) {
        event->Subscribe(this, [&reports, name](int index, Reel&) {
          reports[name].push_back({Clock::Frame(), index});
        });
      }
      Start(Plain());
      RunFor(c.stopAfter);
      m_reels->StopSpin(c.forceStop);
      RunToRest();
      for (ReelController::ReelEvent* event : {&m_reels->onSlowdownStart, &m_reels->onSlowdownEnd,
                                               &m_reels->onEnd, &m_reels->onIdle}) {
        event->Unsubscribe(this);
      }
      for (const auto& [name, list] : reports) {
        SCOPED_TRACE(name);
        // Each reel once, by frame, and by reel within a frame.
        std::vector<int> reels;
        for (const Report& report : list) reels.push_back(report.reel);
        EXPECT_THAT(reels, testing::UnorderedElementsAre(0, 1, 2, 3, 4));
        EXPECT_TRUE(std::ranges::is_sorted(list)) << testing::PrintToString(list);
      }
      const std::vector<Report>& landings = reports["landing"];
      EXPECT_EQ(landings.front().frame == landings.back().frame, c.landTogether);
      EXPECT_EQ(Shown(), Plain());
    }
  }
}

TEST_F(ReelControllerTest, HoldsAndFlagsLeaveReelsTurning) {
  MakeBoard({.columns = 3});
  SpinUp();
  m_reels->delaySpinStop = true;
  m_reels->StopSpin({.reelIndexFlag = ReelController::ConvertIndexFlag({0, 2})});
  RunFor(3);
  EXPECT_EQ(m_reels->GetReel(0).spin()->currentState(), SpinState::StartState);
  m_reels->delaySpinStop = false;
  RunFor(3);
  for (const Ref<Reel>& reel : m_reels->Reels()) EXPECT_EQ(reel->isSpin(), reel->index() == 1);
}

TEST_F(ReelControllerTest, SpinOfNoReelLastsUntilItIsStopped) {
  MakeBoard({});
  const Grid before = Shown();
  Start(Plain(), kNoReels);
  RunFor(1);
  EXPECT_TRUE(m_reels->IsSpin());
  m_reels->StopSpin(false);
  EXPECT_FALSE(m_reels->IsSpin());
  EXPECT_EQ(Shown(), before);
}

// A count that shrinks between the start and the stop, as an answer that tells of another mode can
// make it, still brings every reel that was started to rest.
TEST_F(ReelControllerTest, EveryReelThatWasStartedStops) {
  MakeBoard({.params = R"("controller": "CountedReelController")"});
  SpinUp();
  m_reels.As<CountedReelController>()->counted = 2;
  m_reels->StopSpin(false);
  EXPECT_TRUE(RunUntil([&] { return !m_reels->IsSpin(); }, 30));
  m_reels.As<CountedReelController>()->counted = -1;
  for (const Ref<Reel>& reel : m_reels->Reels()) EXPECT_FALSE(reel->isSpin()) << reel->index();
}

TEST_F(ReelControllerTest, DesignedOrderHoldsAndNudgesWaitForItsEnd) {
  MakeBoard({.params = R"("controller": "IndivReelController")"});
  m_reels.As<IndivReelController>()->m_StopSeqArray = {4, 0, 7, 3, 1};
  std::vector<int> order;
  m_reels->onEnd.Subscribe(this, [&](int index, Reel&) { order.push_back(index); });
  m_reels->onNudgeEnd.Subscribe(this, [&] { EXPECT_EQ(order.size(), 5u); });
  Play(Plain(), {.nudgeCountArr = {1, 1, 0, -1, 0}});
  EXPECT_THAT(order, ElementsAre(4, 0, 2, 3, 1));
  EXPECT_EQ(Shown(), Plain());
}

// As a machine does with bonus reels beside its own: they start with the main reels, begin to stop
// as the first main reel slows down, and whatever still turns when the last one ends is forced.
TEST_F(ReelControllerTest, SecondSetStopsOnItsOwnAnswer) {
  MakeBoard({});
  Node& bonus = Build(R"({"extends": "kit/slot/cell_board",
      "params": {"columns": 5, "rows": 1, "controller": "SecondReelController"},
      "override": {"Reels": {"components": {"SkipCounter": {}}}}})",
                      m_machine->GetNode());
  Ref<SecondReelController> second = bonus.GetInChildren<SecondReelController>();
  ASSERT_TRUE(second);
  for (int i = 0; i < second->GetCount(); ++i) {
    second->GetReel(i).SetReelStrips(m_strips.CreateReelStrips(i));
  }
  second->Init();
  Step();
  m_reels->onSlowdownStart.Subscribe(this, [&] { second->StopSpin(false); });
  m_reels->onEnd.Subscribe(this, [&](int reel, Reel&) {
    if (reel == m_reels->GetCount() - 1) second->StopSpin(true);
  });
  const SkipCounter& skips = *second->GetNode().Get<SkipCounter>();

  const auto play = [&](ReelFlags bonusReels, const std::vector<int>& answer) -> std::vector<int> {
    second->StartSpin(bonusReels);
    Start(Plain());
    for (int i = 0; i < second->GetCount(); ++i) {
      second->GetReel(i).SetReelStrips(m_strips.CreateReelStrips(i, {answer[i]}));
    }
    m_reels->StopSpin(false);
    RunToRest();
    EXPECT_TRUE(RunUntil([&] { return !second->IsSpin(); }));
    std::vector<int> shown;
    for (const Ref<Reel>& reel : second->Reels()) shown.push_back(reel->GetSymbol(0).ID());
    return shown;
  };
  const std::vector<int> answer{kScatter, 2, kWild, 4, 1};
  EXPECT_EQ(play(second->GetAllIndexFlag(), answer), answer);
  EXPECT_EQ(Shown(), Plain());

  // A later stop pass finds the reels at rest that an earlier one stopped, and says nothing of
  // them.
  const std::vector<int> before = play(second->GetAllIndexFlag(), {3, 3, 3, 3, 3});
  EXPECT_THAT(before, Each(3));
  EXPECT_THAT(skips.skipped, testing::IsEmpty());
  second->reportSkipped = true;
  const std::vector<int> shown = play(ReelController::ConvertIndexFlag({1, 3}), {5, 0, 5, 0, 5});
  EXPECT_THAT(shown, ElementsAre(3, 0, 3, 0, 3));
  EXPECT_THAT(skips.skipped, testing::Contains(0));
}

TEST_F(ReelControllerTest, SoundAndVibrationLastAsLongAsTheSpin) {
  MakeBoard({.columns = 2});
  Node& reel = m_reels->GetReel(0).GetNode();
  reel.Add<ReelVibration>();
  const Vec3 rest = reel.LocalPosition();
  SpinUp();
  EXPECT_TRUE(SoundManager::Instance().HasFX(ReelSound::kDefaultId));
  EXPECT_NE(reel.LocalPosition().x, rest.x);
  EXPECT_NEAR(reel.LocalPosition().x, rest.x, 0.1f);
  m_reels->StopSpin(true);
  RunToRest();
  EXPECT_FALSE(SoundManager::Instance().HasFX(ReelSound::kDefaultId));
  EXPECT_EQ(reel.LocalPosition(), rest);
}

TEST_F(ReelControllerTest, LayoutFillsACentredGridFromTheTopLeft) {
  MakeBoard({});
  ReelLayout& layout = m_reels->GetNode().Add<ReelLayout>();
  layout.column = 3;
  layout.UpdatePosition();
  const Vec3 fourth = m_reels->GetReel(3).GetNode().LocalPosition();
  EXPECT_FLOAT_EQ(fourth.x, -1.6f);
  EXPECT_FLOAT_EQ(fourth.y, -0.8f);
}

// An answer may list the cells of a board with fewer reels than this one: the reels past the end of
// the list have no listed rows.
TEST_F(ReelControllerTest, ReelsPastTheEndOfAListOfRowsHaveNoneListed) {
  MakeBoard({.columns = 5});
  const RowsByReel hits = {{0}, {}, {1, 2}};
  m_reels->SetSymbolsStateOnAllReels(hits, SymbolState::HIT, SymbolState::NO_HIT);
  std::vector<std::vector<SymbolState>> states;
  for (const Ref<Reel>& reel : m_reels->Reels()) {
    states.emplace_back();
    for (int row = 0; row < reel->activeSymbolCount(); ++row) {
      states.back().push_back(reel->GetSymbol(row).GetState());
    }
  }
  constexpr SymbolState kHit = SymbolState::HIT;
  constexpr SymbolState kNot = SymbolState::NO_HIT;
  EXPECT_THAT(states, ElementsAre(ElementsAre(kHit, kNot, kNot), Each(kNot),
                                  ElementsAre(kNot, kHit, kHit), Each(kNot), Each(kNot)));
  m_reels->SetSymbolsStateOnAllReels(hits, SymbolState::NORMAL);
  EXPECT_EQ(m_reels->GetReel(4).GetSymbol(0).GetState(), kNot);
}

}  // namespace
}  // namespace lumora
