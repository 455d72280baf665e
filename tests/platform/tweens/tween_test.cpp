/*
 * Checks how animated values move over time and what ends them. A test starts tweens, mostly on
 * the fixture's node, advances frames with RunFor or Step, then compares the node's state with
 * numbers worked out by hand. Callbacks made by Note write to one shared list, so a single
 * comparison shows which of them ran, how often and in what order. Some effects, such as those of
 * Complete and From, are expected at once, without a frame in between.
 */
#include <gmock/gmock.h>

#include <limits>

#include "platform/render/sprite.h"
#include "platform/scene/clock.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/canvas_group.h"
#include "tests/support/platform_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;

// The inputs give results that can be checked by hand: InExpo at 0.8 is 2 to the power of -2, so
// 0.25, and InCirc at 0.6 is 1 - sqrt(1 - 0.36), so 0.2.
TEST(EaseTest, FollowsPennersEquations) {
  const struct {
    Ease ease;
    float at, expected;
  } cases[] = {
      {Ease::Linear, 0.3f, 0.3f},           {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutCubic, 0.5f, 0.875f},       {Ease::InOutQuart, 0.25f, 0.03125f},
      {Ease::InOutQuint, 0.75f, 0.984375f}, {Ease::OutSine, 1 / 3.0f, 0.5f},
      {Ease::InCirc, 0.6f, 0.2f},           {Ease::InExpo, 0.8f, 0.25f},
      {Ease::OutElastic, 0.15f, 1.35355f},  {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InOutBack, 0.25f, -0.09968f},  {Ease::OutBounce, 0.5f, 0.765625f},
  };
  for (const auto& each : cases) {
    EXPECT_NEAR(Eased(each.ease, each.at), each.expected, 1e-4) << EnumName(each.ease);
  }
}

class TweenTest : public PlatformTest {
 protected:
  float X() const { return m_node->LocalPosition().x; }
  // The text is captured by value because the callback runs long after the argument is gone.
  Callback<> Note(std::string text) {
    return {this, [this, text] { m_notes.push_back(text); }};
  }
  Curve ReadCurve(const std::string& json) {
    return MakeLibrary({{"curve.json", json}}).Data<Curve>("curve");
  }

  Ref<Node> m_node = Node::Create("Node");
  std::vector<std::string> m_notes;
};

TEST_F(TweenTest, CurvesPassThroughTheirKeysWithoutSwingingPastThem) {
  // The middle key is higher than the last, so a curve that kept rising through it would overshoot
  // 1.1. Outside the keys the end values hold.
  const Curve smooth = ReadCurve("[[0, 0], [0.2, 1.1], [1, 1]]");
  EXPECT_EQ(smooth.Evaluate(-1), 0);
  EXPECT_FLOAT_EQ(smooth.Evaluate(0.2f), 1.1f);
  EXPECT_EQ(smooth.Evaluate(5), 1);
  for (int i = 0; i <= 100; ++i) EXPECT_LE(smooth.Evaluate(i / 100.0f), 1.1001f);

  // The third number of a key is its slope: slopes of 0 and 4 make this t squared, so 1 at 1.
  EXPECT_FLOAT_EQ(ReadCurve("[[0, 0, 0], [2, 4, 4]]").Evaluate(1), 1);  // The parabola.
  EXPECT_FLOAT_EQ(ReadCurve(R"("InQuad")").Evaluate(0.5f), 0.25f);
  // In turn: no keys, a key without a value, two keys at the same time, and an easing that doesn't
  // exist.
  for (const char* bad : {"[]", "[[0]]", "[[1, 0], [1, 1]]", R"("Wobbly")"}) {
    EXPECT_THROW(ReadCurve(bad), Fault) << bad;
  }
}

TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndEndsExactlyOnce) {
  const Tween tween = MoveXTo(m_node, 0.7f, 1).Delay(0.5f).OnComplete(Note("done"));
  // Set after the tween was made but within its delay, so this is the start it must read. After
  // one second, half of the tween has run: -3.3 + 0.75 * 4 = -0.3. Switching the node off doesn't
  // hold it up.
  m_node->SetLocalPosition({-3.3f, 2, 0});
  m_node->SetActive(false);
  RunFor(1);
  EXPECT_NEAR(X(), -0.3f, 1e-4);  // Three quarters of the way, by the default easing.
  RunFor(0.5);
  EXPECT_EQ(m_node->LocalPosition(), Vec3(0.7f, 2, 0));
  EXPECT_FALSE(tween.IsRunning());

  // On a tween that has ended, neither call may do anything, or "done" would be noted again.
  tween.Complete();
  Step(2);
  tween.Delay(1).Complete();
  EXPECT_THAT(m_notes, ElementsAre("done"));
}

TEST_F(TweenTest, EndsWithItsTargetButNotWithTheRoutineThatMadeIt) {
  // Parameters are taken by value so that the coroutine frame holds its own copies while it is
  // suspended.
  const auto moveAndWait = [](Ref<Node> node, Callback<> then) -> Routine {
    co_await MoveXTo(node, 1, 1);
    then();
  };
  StartRoutine(*this, moveAndWait(m_node, Note("stopped"))).Stop();
  RunFor(1);
  EXPECT_EQ(X(), 1);

  // Destroying the target ends the tween and lets the waiting routine go on, but it doesn't count
  // as completion, so "completed" is missing.
  StartRoutine(*this, moveAndWait(m_node, Note("went on")));
  ScaleTo(m_node, 2, 1).OnComplete(Note("completed"));
  m_node->Destroy();
  Step(3);
  EXPECT_THAT(m_notes, ElementsAre("went on"));
  EXPECT_THROW(ScaleTo(m_node, 2, 1), Fault);
}

TEST_F(TweenTest, IsKilledOrCompletedByTarget) {
  auto& sprite = m_node->Add<Sprite>();
  const Ref<CanvasGroup> group = m_node->Add<CanvasGroup>();
  MoveXTo(m_node, 1, 1).OnComplete(Note("moved"));
  ScaleTo(m_node, 2, 1).Loops(kForever);
  ColorTo(sprite, kBlack, 1).Delay(5).OnComplete(Note("tinted"));
  FadeTo(group, 0, 1).Ease(Ease::Linear);
  RunFor(0.5);

  // Only the move and the scale have the node itself as target. Tweens of its components are
  // counted under those components, so the fade runs on.
  EXPECT_EQ(KillTweens(m_node), 2);
  EXPECT_EQ(CompleteTweens(sprite), 1);
  EXPECT_EQ(sprite.color, kBlack);
  EXPECT_NEAR(group->Alpha(), 0.5f, 1e-4);
  EXPECT_TRUE(IsTweening(group));
  RunFor(1);
  EXPECT_NEAR(X(), 0.75f, 1e-4);
  EXPECT_THAT(m_notes, ElementsAre("tinted"));
}

TEST_F(TweenTest, SurvivesWhatItsCallbacksDo) {
  Tween tween = MoveXTo(m_node, 1, 1).OnComplete(Note("done"));
  // Ends the tween from inside its own update. The lambda refers to the local variable, which has
  // to outlive the steps below.
  tween.OnUpdate({this, [&] { tween.Complete(); }});
  ScaleTo(m_node, 2, 0).OnComplete({this, [&] {
                                      // Adds many calls while tweens are being stepped, then
                                      // throws. The fault must be reported once and leave the
                                      // other tween unharmed.
                                      for (int i = 0; i < 100; ++i) CallAfter(0, nullptr);
                                      throw Fault("in a completion");
                                    }});
  Step(2);
  EXPECT_EQ(X(), 1);
  EXPECT_THAT(m_notes, ElementsAre("done"));
  EXPECT_EQ(TakeFaults().size(), 1u);
}

TEST_F(TweenTest, LoopsStartsFromAValueAndAddsOne) {
  MoveXTo(m_node, 4, 1).Ease(Ease::Linear).Loops(2, LoopStyle::Yoyo);
  RunFor(1.25);
  EXPECT_NEAR(X(), 3, 1e-4);
  RunFor(0.75);
  EXPECT_EQ(X(), 0);

  // From puts the node at 8 at once, despite the delay, and then moves it back to where it was.
  MoveXTo(m_node, 8, 1).From().Delay(1);
  EXPECT_EQ(X(), 8);
  RunFor(2);
  EXPECT_EQ(X(), 0);

  m_node->SetLocalPosition({1, 0, 0});
  // Each loop restarts from 1 and adds 2, so the end is 3 and not 7.
  MoveXTo(m_node, 2, 1).Relative().Loops(3).Complete();
  EXPECT_EQ(X(), 3);
}

TEST_F(TweenTest, TurnsTheShortestOrTheWholeWay) {
  // The start is shifted by whole turns first. For the shortest way, 10 becomes 730, which is 20
  // from 710 and passes 720. For the whole way, 730 counts as 10, so half way to -350 is -170.
  const struct {
    float from, to;
    Turn turn;
    float halfWay;
  } cases[] = {{350, 10, Turn::Shortest, 0},
               {10, 710, Turn::Shortest, 720},
               {10, 730, Turn::Whole, 370},
               {730, -350, Turn::Whole, -170}};
  for (const auto& each : cases) {
    m_node->SetLocalRotation({0, 0, each.from});
    RotateTo(m_node, {0, 0, each.to}, 1, each.turn).Ease(Ease::Linear);
    RunFor(0.5);
    EXPECT_NEAR(m_node->LocalRotation().z, each.halfWay, 0.01) << each.from << " to " << each.to;
    RunFor(0.5);
    EXPECT_EQ(m_node->LocalRotation().z, each.to);
  }
}

TEST_F(TweenTest, FollowsPathsJumpsPunchesAndShakes) {
  // The path is 1 + 0 + 3 long, so half of it ends 1 up the last stretch. The repeated point adds
  // no length and must do no harm.
  MoveAlong(m_node, {{1, 0, 0}, {1, 0, 0}, {1, 3, 0}}, 1).Ease(Ease::Linear);
  RunFor(0.5);
  EXPECT_NEAR(m_node->LocalPosition().y, 1, 1e-4);
  RunFor(0.5);

  JumpTo(m_node, {5, 3, 0}, 2, 1, 1);
  RunFor(0.5);
  EXPECT_NEAR(X(), 3, 1e-4);
  EXPECT_NEAR(m_node->LocalPosition().y, 5, 1e-4);
  RunFor(0.5);

  PunchScale(m_node, {0.5f, 0.5f, 0}, 0.5f);
  ShakePosition(m_node, 2, 0.5f, 30);
  Step(2);  // The first of five swings takes a fifteenth of the time.
  EXPECT_NEAR(m_node->LocalScale().x, 1.5f, 1e-3);
  EXPECT_NE(m_node->LocalPosition(), Vec3(5, 3, 0));
  RunFor(0.5);
  EXPECT_EQ(m_node->LocalScale(), Vec3(1));
  EXPECT_EQ(m_node->LocalPosition(), Vec3(5, 3, 0));
}

TEST_F(TweenTest, CountsLargeAmountsWithoutWrappingRound) {
  // A double can't hold this number: it would round to 2^64, which doesn't fit the type. InBack
  // also dips below the start, where an unsigned value would wrap, so the first value shown has to
  // stay 0.
  constexpr uint64_t kEnd = std::numeric_limits<uint64_t>::max() - 1;
  std::vector<uint64_t> shown;
  TweenBetween<uint64_t>(this, 0, kEnd, 1, [&](uint64_t value) {
    shown.push_back(value);
  }).Ease(Ease::InBack);
  RunFor(1);
  EXPECT_EQ(shown.front(), 0u);
  EXPECT_EQ(shown.back(), kEnd);
}

TEST_F(TweenTest, ASequencePlaysItsPartsAtTheirTimes) {
  // The joined scale starts with the first move but waits a second, so it ends at 1.5 and pushes
  // the call there. The wait lasts until 2, and the last move is half way at 2.5.
  const Tween sequence = Sequence(this)
                             .Append(MoveXTo(m_node, 1, 1).OnComplete(Note("first")))
                             .Join(ScaleTo(m_node, 2, 0.5f).Delay(1))
                             .AppendCall(Note("call"))
                             .AppendWait(0.5f)
                             .Append(MoveXTo(m_node, 3, 1).Ease(Ease::Linear))
                             .InsertCall(0.25f, Note("inserted"))
                             .OnComplete(Note("done"));
  RunFor(1.25);
  EXPECT_THAT(m_notes, ElementsAre("inserted", "first"));
  RunFor(1.25);
  EXPECT_NEAR(X(), 2, 1e-4);
  sequence.Complete();
  EXPECT_EQ(X(), 3);
  EXPECT_THAT(m_notes, ElementsAre("inserted", "first", "call", "done"));
}

TEST_F(TweenTest, ASequenceLoopsAndTakesItsPartsWithIt) {
  for (const LoopStyle style : {LoopStyle::Restart, LoopStyle::Yoyo}) {
    m_notes.clear();
    m_node->SetLocalPosition(Vec3(0));
    const Tween sequence = Sequence(this)
                               .Append(MoveXTo(m_node, 1, 1).Ease(Ease::Linear))
                               .Append(MoveXTo(m_node, 5, 1).Ease(Ease::Linear))
                               .AppendCall(Note("end"))
                               .Loops(kForever, style);
    RunFor(2.5);
    // Half a second into the second round, Restart is on its way from 0 to 1 again, while Yoyo is
    // going back from 5 to 1.
    EXPECT_NEAR(X(), style == LoopStyle::Yoyo ? 3 : 0.5f, 1e-3);
    RunFor(2);
    EXPECT_NEAR(X(), 0.5f, 1e-3);
    // A call is not made when the sequence passes it backwards, so Yoyo notes one end where
    // Restart notes two.
    EXPECT_EQ(m_notes.size(), style == LoopStyle::Yoyo ? 1u : 2u);
    sequence.Kill();
    EXPECT_FALSE(IsTweening(m_node));
  }
}

TEST_F(TweenTest, DelayedCallsRunOnRealTimeAndTweensOnGameTime) {
  // At a scale of zero game time stands still, so only what counts real time can finish.
  Clock::SetTimeScale(0);
  Step();
  CallAfter(0.3f, Note("real"));
  CallAfter(0.3f, Note("game")).InGameTime();
  MoveXTo(m_node, 1, 0.3f);
  RunFor(1);
  EXPECT_THAT(m_notes, ElementsAre("real"));
  EXPECT_EQ(X(), 0);
}

}  // namespace
}  // namespace lumora
