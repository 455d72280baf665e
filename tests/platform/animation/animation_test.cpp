/*
 * Tests the clips, the two players that run them (Skeleton with tracks and a queue, Animator with
 * states and conditions) and the particle emitter. The fixture builds one small figure from JSON,
 * the tests start a player on it, advance the clock at 60 frames a second and compare node values
 * or recorded events. Clip values combine with what the node itself holds, so expected numbers
 * start from the Icon's own x of 10 and scale of 2. StateWitness sits on the same node as the
 * Animator and records the events and state changes that reach it.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/animation/keyframes.h"
#include "platform/animation/particle_emitter.h"
#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "tests/support/platform_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Records what an Animator tells its node: handler calls and state changes go into one list in the
// order they arrive, and frames spent in a transition are counted apart.
class StateWitness : public StateBehaviour {
 public:
  void Bind(Binder& b) override {
    StateBehaviour::Bind(b);
    b.Handler("Say", &StateWitness::Say);
    // Lets a clip's event switch off the very node whose Animator is raising it.
    b.Handler("Hide", [this] { SetNodeActive(false); });
    b.Field("animator", animator);
    b.Field("skeleton", skeleton);
  }
  void Say(std::string text) { heard.push_back(std::move(text)); }
  void OnStateEnter(Animator&, const StateInfo& info) override { Say("enter " + info.name); }
  // The bool adds 1 for each update during a transition and 0 otherwise.
  void OnStateUpdate(Animator& of, const StateInfo&) override { blending += of.IsInTransition(); }
  void OnStateExit(Animator&, const StateInfo& info) override { Say("exit " + info.name); }

  std::vector<std::string> heard;
  int blending = 0;
  Ref<Animator> animator;
  Ref<Skeleton> skeleton;
};
LUMORA_COMPONENT(StateWitness);

class AnimationTest : public PlatformTest {
 protected:
  // Splices the given text between the braces of the root's components, so it must be a list of
  // JSON members without outer braces. A further call builds another figure and points m_root and
  // m_icon at it; it doesn't destroy the earlier one.
  void BuildFigure(const std::string& components) {
    m_root = Build(R"({"components": {)" + components + R"(}, "children": [
      {"name": "Icon", "position": [10, 0], "scale": 2},
      {"name": "Glow", "active": false},
      {"name": "Skins", "children": [{"name": "default"}, {"name": "gold"}]}]})");
    m_icon = m_root->Find("Icon");
  }
  Skeleton& SkeletonWith(const std::string& animations) {
    BuildFigure(R"("Skeleton": {"skins": "Skins", "animations": )" + animations + "}");
    return *m_root->Get<Skeleton>();
  }
  // The witness is tied to the state "Watched", so entering or leaving other states adds nothing
  // to its list, while events still reach it from whichever state raises them.
  Animator& AnimatorWith(const std::string& states) {
    BuildFigure(R"("StateWitness": {"state": "Watched"}, "Animator": {"states": )" + states + "}");
    return *m_root->Get<Animator>();
  }
  float IconX() const { return m_icon->LocalPosition().x; }
  StateWitness& Witness() const { return *m_root->Get<StateWitness>(); }

  Ref<Node> m_root;
  Ref<Node> m_icon;
};

TEST_F(AnimationTest, AClipsLengthFollowsFromWhatItSays) {
  // An explicit length wins, and otherwise the part that ends last decides. "spin 0.5 x3 after 1"
  // takes 1 + 3 * 0.5 = 2.5 seconds, and of the two fades the second ends later, at 1 + 0.5 = 1.5.
  // Keys with times end at the last one, 0.25, a plain list of values spans one second, and a lone
  // switch takes no time.
  const std::pair<std::string, float> cases[] = {
      {"2.5", 2.5f},
      {R"("blank")", 1},
      {R"("spin 0.5 x3 after 1")", 2.5f},
      {R"({"Icon": ["fade-in 0.2", "fade-out 0.5 after 1"]})", 1.5f},
      {R"({"length": 4, "Icon": "spin"})", 4},
      {R"({"alpha": [0, 1]})", 1},
      {R"({"Icon": {"x": {"0": 0, "0.25": 1}}})", 0.25f},
      {R"({"Glow": {"active": true}})", 0}};
  for (const auto& [clip, length] : cases) {
    EXPECT_FLOAT_EQ(SkeletonWith(R"({"a": )" + clip + "}").LengthOf("a"), length) << clip;
  }
  const Json stock = Library::BuiltIn().Document("kit/motions");
  for (const auto& [name, written] : stock.Members()) {
    EXPECT_GT(SkeletonWith(R"({"a": ")" + name + R"("})").LengthOf("a"), 0) << name;
  }
}

// Each text has to fail while the figure is being built, not when the state is first played. Among
// them are an event at second 2 of a clip that lasts 1, a follow-up state that isn't defined and a
// comparison with a word instead of a number.
TEST_F(AnimationTest, MistakesFailTheLoad) {
  for (const std::string state :
       {R"("wobble")", R"("pop fast")", R"({"Ikon": "pop"})", R"({"Icon": {"opacity": 1}})",
        R"({"position": [1, 2]})", R"({"length": 1, "events": {"2": "Say"}})",
        R"({"then": "Nowhere"})", R"({"on": {"level=high": "A"}})"}) {
    EXPECT_THROW(AnimatorWith(R"({"A": )" + state + "}"), Fault) << state;
  }
}

TEST_F(AnimationTest, ClipsActOnTopOfANodesOwnValuesAndGiveThemBack) {
  Skeleton& skeleton = SkeletonWith(R"({"win": {"length": 2, "ease": "Linear",
    "Icon": {"x": [0, 8], "scale": [1, 3], "alpha": [1, 0]},
    "Glow": {"active": {"0": false, "0.5": true}}}})");
  skeleton.Play("win");
  RunFor(1);
  // Halfway through the linear clip x adds 4 to the node's 10, while scale multiplies: 2 * 2 = 4.
  EXPECT_NEAR(IconX(), 14, 1e-3);
  EXPECT_NEAR(m_icon->LocalScale().x, 4, 1e-3);
  EXPECT_NEAR(m_icon->Get<Tint>()->color.a, 0.5f, 1e-3);
  EXPECT_TRUE(m_root->Find("Glow")->IsActiveSelf());

  // A position set by code during the clip becomes the new base, so the clip's final 8 ends up on
  // 100 rather than on 10.
  m_icon->SetLocalPosition({100, 0, 0});
  RunFor(2);
  EXPECT_EQ(IconX(), 108);

  // No animation has this name, so playing it poses nothing and the node gets its own values back,
  // including the 100 set above.
  skeleton.Play("other");
  Step();
  EXPECT_EQ(IconX(), 100);
  EXPECT_EQ(m_icon->LocalScale().x, 2);
  EXPECT_EQ(m_icon->Get<Tint>()->color, kWhite);
  EXPECT_FALSE(m_root->Find("Glow")->IsActiveSelf());
}

TEST_F(AnimationTest, TwoPlayersOnOneNodeAddUpWithoutDrifting) {
  BuildFigure(R"("Skeleton": {"play": "a", "animations": {"a": {"Icon": {"x": [1, 1]}}}},
                 "Animator": {"states": {"A": {"loop": true, "Icon": {"x": [2, 2]}}}})");
  RunFor(3);
  // 10 + 1 + 2, still exact after 180 frames; if a player took the posed value for the node's own,
  // x would grow with each frame.
  EXPECT_EQ(IconX(), 13);
}

// A line that holds one value gives it at once, bit for bit what the way between its keys gives.
TEST_F(AnimationTest, ALevelLineGivesWhatItsKeysWould) {
  for (const float value : {5.0f, -2.5f, 0.0f, -0.0f, 1e30f}) {
    for (const Ease ease : {Ease::Linear, Ease::InBack, Ease::OutElastic, Ease::InOutBounce}) {
      Keyframes::Line line{.keys = {{0.5f, value}, {1, value, ease}, {2, value, ease}}};
      Keyframes::Line level = line;
      level.Level();
      // Negative zero compares equal to zero, so only the sign bit tells them apart. Such a line
      // must not count as level.
      const bool isNegativeZero = value == 0 && std::signbit(value);
      EXPECT_EQ(level.isLevel, !isNegativeZero) << value;
      // The times lie before the first key, on keys, between them and past the last one.
      for (const float time : {0.0f, 0.5f, 0.6f, 0.99f, 1.0f, 1.3f, 2.0f, 7.0f}) {
        // Comparing bits also tells 0.0 from -0.0, which == would let pass as the same.
        EXPECT_EQ(std::bit_cast<uint32_t>(level.ValueAt(time)),
                  std::bit_cast<uint32_t>(line.ValueAt(time)))
            << value << " at " << time;
      }
    }
  }
  Keyframes::Line moving{.keys = {{0, 1}, {1, 2}}};
  moving.Level();
  EXPECT_FALSE(moving.isLevel);
}

// Looking first at the key it came to last, a line finds what a search from the first key finds,
// whichever way and however far the time moves, between keys of one time and past either end.
TEST_F(AnimationTest, ALineReadOnFromItsLastKeyGivesWhatASearchGives) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The order matters, since next carries over from one time to the next: small steps, leaps both
  // ways, a time before the first key, one past the last and a NaN.
  const std::vector<float> times = {0, 0.5f, 0.7f, 0.99f, 1,  1.5f, 2,    2.2f, 3.4f, 3.5f,
                                    9, 0.2f, 3,    1,     -1, nan,  0.6f, 2.5f, 2.6f, 0.5f};
  for (const Channel channel : {Channel::X, Channel::Active}) {
    const Keyframes::Line line{.channel = channel,
                               .keys = {{0.5f, 1},
                                        {1, 4, Ease::InQuad},
                                        {1, 6},
                                        {2, -3, Ease::OutSine},
                                        {3.5f, 2, Ease::InOutBack}}};
    // Five keys make 5 the index past the end, and 99 lies beyond even that, so a stale or wild
    // start must still lead to the right key.
    for (const uint32_t first : {0u, 2u, 5u, 99u}) {
      uint32_t next = first;
      for (const float time : times) {
        const float found = line.ValueAt(time, next);
        EXPECT_EQ(std::bit_cast<uint32_t>(found), std::bit_cast<uint32_t>(line.ValueAt(time)))
            << "at " << time << " from key " << first;
        // After each reading next must be the index of the first key later than the time: 0 for -1
        // and 5 for 9. A NaN compares false with each key, so it gives 5 as well.
        const auto searched = std::ranges::upper_bound(line.keys, time, {}, &Keyframes::Key::time);
        EXPECT_EQ(next, static_cast<uint32_t>(searched - line.keys.begin()))
            << "at " << time << " from key " << first;
      }
    }
  }
}

// Poses that stay the same from frame to frame still take up what code sets, and let go of a player
// that goes.
TEST_F(AnimationTest, AStillPoseFollowsTheNodeAndThePlayersOnIt) {
  BuildFigure(R"("Skeleton": {"play": "a", "animations": {"a": {"Icon": {"x": [1, 1]}}}},
                 "Animator": {"states": {"A": {"loop": true, "Icon": {"x": [2, 2]}}}})");
  RunFor(1);
  EXPECT_EQ(IconX(), 13);
  m_icon->SetLocalPosition({100, 0, 0});
  Step();
  EXPECT_EQ(IconX(), 103);
  // Only the Animator's share of 2 goes, which leaves 100 + 1 from the Skeleton.
  m_root->Get<Animator>()->DestroyComponent();
  RunFor(1);
  EXPECT_EQ(IconX(), 101);
}

// Whatever code changes in a node that a pose holds still becomes the node's own, by any setter,
// and is what the node goes back to once the pose ends.
TEST_F(AnimationTest, AStillPoseTakesUpEveryChangeOfItsNode) {
  // One way to change a node, with the value to read while the pose holds and the value left after
  // it. The lambdas capture nothing, which is what lets them convert to plain function pointers.
  struct Case {
    const char* change;
    void (*make)(Node& icon);
    float (*read)(const Node& icon);
    // What the pose makes of the new value: offsets are added, as in 100 + 2 or 10 + 30, while
    // scale and alpha multiply, as in 3 * 2 or 0.8 * 0.5.
    float posed;
    float own;
  };
  const auto alpha = [](const Node& icon) { return icon.Get<Tint>()->color.a; };
  const Case cases[] = {
      {"position", [](Node& icon) { icon.SetLocalPosition({100, 0, 0}); },
       [](const Node& icon) { return icon.LocalPosition().x; }, 102, 100},
      {"world position", [](Node& icon) { icon.SetWorldPosition({50, 0, 0}); },
       [](const Node& icon) { return icon.LocalPosition().x; }, 52, 50},
      {"anchored position", [](Node& icon) { icon.SetAnchoredPosition({-4, 0}); },
       [](const Node& icon) { return icon.AnchoredPosition().x; }, -2, -4},
      {"rotation", [](Node& icon) { icon.SetLocalRotation({0, 0, 10}); },
       [](const Node& icon) { return icon.LocalRotation().z; }, 40, 10},
      {"scale", [](Node& icon) { icon.SetLocalScale(3); },
       [](const Node& icon) { return icon.LocalScale().x; }, 6, 3},
      {"colour", [](Node& icon) { icon.Get<Tint>()->color.a = 0.8f; }, alpha, 0.4f, 0.8f},
      {"activity", [](Node& icon) { icon.SetActive(false); },
       [](const Node& icon) { return icon.IsActiveSelf() ? 1.0f : 0.0f; }, 0, 0},
  };
  for (const Case& each : cases) {
    Skeleton& skeleton = SkeletonWith(R"({"still": {"Icon": {
      "x": [2, 2], "rotation": [30, 30], "scale": [2, 2], "alpha": [0.5, 0.5]}}})");
    skeleton.Loop("still");
    RunFor(1);
    EXPECT_EQ(IconX(), 12) << each.change;
    EXPECT_EQ(m_icon->LocalScale().x, 4) << each.change;
    each.make(*m_icon);
    Step();
    EXPECT_FLOAT_EQ(each.read(*m_icon), each.posed) << each.change;
    // A second frame shows that the posed value wasn't taken for another change by code and posed
    // again.
    Step();
    EXPECT_FLOAT_EQ(each.read(*m_icon), each.posed) << each.change;
    skeleton.Play("other");
    Step();
    EXPECT_FLOAT_EQ(each.read(*m_icon), each.own) << each.change;
    // Each case builds a figure of its own, so the old one goes first, with a frame for that to
    // take effect.
    m_root->Destroy();
    Step();
  }
}

TEST_F(AnimationTest, ASkeletonPlaysItsQueueAndRaisesEvents) {
  Skeleton& skeleton = SkeletonWith(R"({
    "start": {"length": 0.5, "events": {"0": "first", "end": "last"}},
    "loop": {"length": 1, "events": {"0.5": "beat"}}})");
  std::vector<std::string> heard;
  skeleton.onStart.Subscribe(this, [&](Playback& p) { heard.push_back("start " + p.Name()); });
  skeleton.onComplete.Subscribe(this, [&](Playback& p) { heard.push_back("done " + p.Name()); });
  skeleton.onEvent.Subscribe(this, [&](const std::string& name) { heard.push_back(name); });

  skeleton.Play("start");
  skeleton.QueueLoop("loop");
  RunFor(2);
  skeleton.Queue("undefined");
  RunFor(5);
  // "start" ends at 0.5 and the loop's rounds at 1.5 and 2.5, with a beat at 1 and at 2.
  // "undefined" is queued at 2 but waits for the round to end, then lasts one second. A loop
  // reports its start once and its completion after each round.
  EXPECT_THAT(heard,
              ElementsAre("start start", "first", "last", "done start", "start loop", "beat",
                          "done loop", "beat", "done loop", "start undefined", "done undefined"));

  skeleton.Play("loop");
  // With a delay of 0.25 the queued animation cuts in after that time instead of waiting for the
  // loop's round to end.
  skeleton.Queue("start", false, 0.25f);
  RunFor(0.25);
  EXPECT_EQ(skeleton.Current()->Name(), "start");
}

TEST_F(AnimationTest, APlaybackIsAwaitedUntilItCompletesOrGoes) {
  Skeleton& skeleton = SkeletonWith("{}");
  const auto timed = skeleton.Play("anything");
  // At time scale 0 the three seconds don't count. At scale 2, 0.45 seconds make 0.9 of the
  // one-second playback and another 0.05 complete it.
  skeleton.timeScale = 0;
  RunFor(3);
  skeleton.timeScale = 2;
  RunFor(0.45);
  EXPECT_TRUE(timed->keepWaiting());
  RunFor(0.05);
  EXPECT_FALSE(timed->keepWaiting());

  const auto replaced = skeleton.Play("a");
  const auto destroyed = skeleton.Play("b");
  // A playback that is replaced or loses its node has to stop waiting too, or whoever awaits it
  // would hang.
  EXPECT_FALSE(replaced->keepWaiting());
  m_root->Destroy();
  Step();
  EXPECT_FALSE(destroyed->keepWaiting());
}

TEST_F(AnimationTest, ASkeletonRestsOnceNothingMoves) {
  Skeleton& skeleton = SkeletonWith(R"({"a": "pop 0.5"})");
  int frames = 0;
  skeleton.onPosed.Subscribe(this, [&] { ++frames; });
  skeleton.Play("a");
  RunFor(3);
  // Half a second at 60 frames a second poses 30 times; the remaining 2.5 seconds pose nothing.
  EXPECT_EQ(frames, 30);
}

TEST_F(AnimationTest, ASkeletonHasTracksSkinsAndASetUpPose) {
  Skeleton& skeleton =
      SkeletonWith(R"({"low": {"Icon": {"x": 1, "y": 1}}, "high": {"Icon": {"x": 5}}})");
  EXPECT_EQ(skeleton.FindBone("gold"), m_root->Find("Skins/gold"));
  skeleton.SetSkin("gold");
  EXPECT_FALSE(m_root->Find("Skins/default")->IsActiveSelf());
  // The higher track wins although it was started first: x is 10 + 5, not 10 + 1 or 10 + 6, and y
  // comes from the lower track, the only one that sets it.
  skeleton.Play("high", false, 1);
  skeleton.Play("low");
  // Poses at once, without a frame passing.
  skeleton.AdvanceBy(0);
  EXPECT_EQ(m_icon->LocalPosition(), Vec3(15, 1, 0));

  // Clearing the tracks leaves the figure as last posed; it takes Reset to bring back its own
  // values and the default skin.
  skeleton.ClearTracks();
  Step(2);
  EXPECT_EQ(IconX(), 15);
  skeleton.Reset();
  EXPECT_EQ(IconX(), 10);
  EXPECT_TRUE(m_root->Find("Skins/default")->IsActiveSelf());
  EXPECT_FALSE(m_root->Find("Skins/gold")->IsActiveSelf());
}

TEST_F(AnimationTest, AnAnimatorFollowsTriggersBoolsIntegersAndEnds) {
  Animator& animator = AnimatorWith(R"({
    "Idle": {"on": {"Select": "Flip", "isOpen & level>1": "Open"}},
    "Flip": {"length": 0.5, "then": "Idle", "events": {"end": {"Say": "flipped"}}},
    "Open": {"length": 1, "then": {"!isOpen": "Idle"}},
    "Broken": {"length": 1, "clipName": "Crack"},
    "*": {"on": {"level=9": "Broken"}}})");
  animator.SetTrigger("Select");
  Step();
  EXPECT_TRUE(animator.IsIn("Flip"));
  RunFor(2);
  EXPECT_TRUE(animator.IsIn("Idle"));
  // The trigger is used up by the one change it causes, so the two seconds hold a single flip.
  EXPECT_THAT(Witness().heard, ElementsAre("flipped"));

  animator.SetBool("isOpen", true);
  Step();
  EXPECT_TRUE(animator.IsIn("Idle"));
  animator.SetInteger("level", 2);
  Step();
  // The way out of "Open" hangs on "then", which is looked at when the clip ends, so clearing the
  // bool early changes nothing before the full second is over.
  animator.SetBool("isOpen", false);
  RunFor(0.9);
  EXPECT_TRUE(animator.IsIn("Open"));
  RunFor(0.1);
  EXPECT_TRUE(animator.IsIn("Idle"));

  // "*" applies from whichever state is current. The condition stays true, yet the state isn't
  // entered afresh, or its time couldn't run on to 2.
  animator.SetInteger("level", 9);
  RunFor(2);
  EXPECT_NEAR(animator.CurrentState().normalizedTime, 2, 0.05);
  // The length is looked up by clipName, not by the name of the state.
  EXPECT_EQ(animator.ClipLength("Crack"), 1);
}

TEST_F(AnimationTest, AnAnimatorSeeksPausesAndStartsOverWithItsNode) {
  Animator& animator = AnimatorWith(R"({"Idle": {},
    "Slide": {"length": 4, "ease": "Linear", "Icon": {"x": [0, 4]}, "events": {"1": {"Say": "x"}}}})");
  // Starts at second 2 of 4. Half a second at double speed leads to second 3, which is x = 10 + 3
  // and a normalized time of 0.75. The event at second 1 was jumped over and stays silent.
  animator.Play("Slide", 0.5f);
  animator.SetSpeed(2);
  animator.SetBool("flag", true);
  RunFor(0.5);
  animator.SetEnabled(false);
  RunFor(1);
  animator.SetEnabled(true);
  EXPECT_NEAR(IconX(), 13, 1e-3);
  EXPECT_NEAR(animator.CurrentState().normalizedTime, 0.75f, 1e-3);
  EXPECT_THAT(Witness().heard, IsEmpty());

  // Switching the node off and on starts the Animator over: first state, parameters forgotten,
  // pose taken back.
  m_root->SetActive(false);
  m_root->SetActive(true);
  Step();
  EXPECT_TRUE(animator.IsIn("Idle"));
  EXPECT_FALSE(animator.GetBool("flag"));
  EXPECT_EQ(IconX(), 10);
}

TEST_F(AnimationTest, BehavioursSeeTheirStateBlendInAndOut) {
  Animator& animator = AnimatorWith(R"({
    "Idle": {"blend": 0.25, "on": {"go": "Watched"}},
    "Watched": {"blend": 0.5, "Icon": {"x": 8}, "on": {"!go": "Idle"}}})");
  animator.SetBool("go", true);
  // The first frame starts the blend and 15 more take it through half of its 30, so x is 10 + 8 /
  // 2. Until the blend is over the old state stays the current one.
  Step(16);
  EXPECT_TRUE(animator.IsIn("Idle"));
  EXPECT_EQ(animator.NextState()->name, "Watched");
  EXPECT_NEAR(IconX(), 14, 1e-3);
  RunFor(1);
  animator.SetBool("go", false);
  RunFor(1);
  EXPECT_THAT(Witness().heard, ElementsAre("enter Watched", "exit Watched"));
  // The blend time is that of the state being entered: 30 frames into "Watched" and 15 back into
  // "Idle".
  EXPECT_EQ(Witness().blending, 45);
}

TEST_F(AnimationTest, AnEventMayHideItsNodeButMustHaveAHandler) {
  // "Hide" comes before "Say" at the same moment, so the second must not arrive once the node is
  // off. The unknown handler at 0 is reported as a fault without stopping the state.
  AnimatorWith(R"({"A": {"length": 0.1, "then": "A",
                         "events": {"0": "Missing", "end": {"Hide": null, "Say": "too late"}}}})");
  RunFor(1);
  EXPECT_FALSE(m_root->IsActiveSelf());
  EXPECT_THAT(Witness().heard, IsEmpty());
  EXPECT_THAT(TakeFaults(), ElementsAre(testing::HasSubstr("Missing")));
}

TEST_F(AnimationTest, StandInsPlayAnythingForOneSecond) {
  // "blank" in place of a node's path supplies a player without any clips, which accepts any name.
  BuildFigure(R"("StateWitness": {"animator": "blank", "skeleton": "blank"})");
  Witness().animator->Play("Intro");
  const auto playback = Witness().skeleton->Play("intro");
  RunFor(0.9);
  EXPECT_LT(Witness().animator->CurrentState().normalizedTime, 1);
  EXPECT_FALSE(playback->IsComplete());
  RunFor(0.15);
  EXPECT_GE(Witness().animator->CurrentState().normalizedTime, 1);
  EXPECT_TRUE(playback->IsComplete());
}

TEST_F(AnimationTest, ParticlesLiveOutTheirTimeUnlessCleared) {
  BuildFigure(R"("ParticleEmitter": {"rate": 10, "life": [1, 2]})");
  ParticleEmitter& emitter = *m_root->Get<ParticleEmitter>();
  RunFor(5);
  emitter.Stop();
  // Stop ends the emission only. Particles may live up to 2 seconds, so the emitter is still busy
  // after 1.9 and done after 2.1.
  RunFor(1.9);
  EXPECT_TRUE(emitter.IsPlaying());
  RunFor(0.2);
  EXPECT_FALSE(emitter.IsPlaying());

  emitter.Play();
  EXPECT_TRUE(emitter.IsPlaying());
  emitter.StopAndClear();
  EXPECT_FALSE(emitter.IsPlaying());
}

}  // namespace
}  // namespace lumora
