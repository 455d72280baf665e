/*
 * Tests the links between animator states, skeletons, bones and events called by name. Most tests
 * build a node tree from a JSON template, trigger a state or a chase, advance the frames and read
 * the result from a recorder or a node's position.
 */
#include <gmock/gmock.h>

#include "app/framework/animation/abstract_smb.h"
#include "app/framework/animation/animation_event_helper.h"
#include "app/framework/animation/skeleton_bone_chaser.h"
#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "tests/support/platform_test.h"

namespace lumora {
namespace {

using AnimationBridgeTest = PlatformTest;

// Notes each hook, but a run of one hook only once.
class HookRecorder final : public AbstractSMB {
 public:
  std::vector<std::string> hooks;

 private:
  // Update hooks repeat from frame to frame. Dropping direct repeats leaves one entry per phase,
  // whatever the frame rate.
  void Note(const char* hook) {
    if (hooks.empty() || hooks.back() != hook) hooks.push_back(hook);
  }
  void OnSLStateEnter(Animator&, const StateInfo&) override { Note("enter"); }
  void OnSLTransitionToStateUpdate(Animator&, const StateInfo&) override { Note("to"); }
  void OnSLStatePostEnter(Animator&, const StateInfo&) override { Note("entered"); }
  void OnSLStateNoTransitionUpdate(Animator&, const StateInfo&) override { Note("stay"); }
  void OnSLStatePreExit(Animator&, const StateInfo&) override { Note("leaving"); }
  void OnSLTransitionFromStateUpdate(Animator&, const StateInfo&) override { Note("from"); }
  void OnSLStateExit(Animator&, const StateInfo&) override { Note("exit"); }
};
LUMORA_COMPONENT(HookRecorder);

// The "win" flag drives both transitions: setting it leads from Idle to Win and clearing it leads
// back. The recorder and the skeleton trigger both watch Win.
constexpr char kFigure[] = R"({
  "components": {
    "Animator": {"states": {"Idle": {"length": 1, "blend": 0.2, "on": {"win": "Win"}},
                            "Win": {"length": 1, "blend": 0.2, "on": {"!win": "Idle"}}}},
    "HookRecorder": {"state": "Win"},
    "SkeletonSMB": {"state": "Win", "animationName": "cheer", "trackIndex": 1, "timeScale": 2,
                    "delayFrame": 2}},
  "children": [{"name": "Body", "components": {"Skeleton": {}}}]})";

TEST_F(AnimationBridgeTest, TellsThePhasesOfAStayApart) {
  const Node& figure = Build(kFigure);
  for (const bool win : {true, false}) {
    figure.Get<Animator>()->SetBool("win", win);
    // Half a second outlasts the blend of 0.2, so each pass finishes its transition. The first
    // pass gives the hooks up to "stay" and the second gives the rest.
    RunFor(0.5);
  }
  EXPECT_THAT(figure.Get<HookRecorder>()->hooks,
              testing::ElementsAre("enter", "to", "entered", "stay", "leaving", "from", "exit"));
}

TEST_F(AnimationBridgeTest, StartsTheSkeletonAfterItsDelay) {
  const Node& figure = Build(kFigure);
  const Skeleton& skeleton = *figure.GetInChildren<Skeleton>();
  figure.Get<Animator>()->SetBool("win", true);
  // The first hook marks the frame in which Win is entered, and the delay is counted from there.
  // After two more frames track 1 is still empty; the third starts "cheer".
  ASSERT_TRUE(RunUntil([&] { return !figure.Get<HookRecorder>()->hooks.empty(); }));
  Step(2);
  EXPECT_FALSE(skeleton.Current(1));
  Step();
  ASSERT_TRUE(skeleton.Current(1));
  EXPECT_EQ(skeleton.Current(1)->Name(), "cheer");
  EXPECT_EQ(skeleton.Current(1)->timeScale, 2);
}

TEST_F(AnimationBridgeTest, NodesFollowABoneInTheChosenCoordinatesUntilStopped) {
  // The bone lies at (100 + 10, 200 + 20) = (110, 220), and the coin keeps its own (1, 2) as an
  // offset, which gives (111, 222). ONLY_X leaves x at 1 and moves y, and ONLY_Y does the reverse.
  const std::pair<std::string, Vec3> cases[] = {{"BOTH", {111, 222, 0}},
                                                {"ONLY_X", {1, 222, 0}},
                                                {"ONLY_Y", {111, 2, 0}},
                                                {"NEITHER", {1, 2, 0}}};
  for (const auto& [type, expected] : cases) {
    const Node& root = Build(R"({
      "components": {"SkeletonBoneChaser": {"m_SkeletonAnimation": "Body", "m_BoneName": "Hand",
        "m_ChaseObject": ["Coin"], "m_OnlyShowChasing": true, "m_ChaseType": ")" +
                             type + R"("}},
      "children": [
        {"name": "Body", "position": [100, 200], "components": {"Skeleton": {}},
         "children": [{"name": "Hand", "position": [10, 20]}]},
        {"name": "Coin", "position": [1, 2]}]})");
    auto& chaser = *root.Get<SkeletonBoneChaser>();
    const Node& coin = *root.Find("Coin");
    Step();
    // With m_OnlyShowChasing set the coin stays hidden until the chase starts.
    EXPECT_FALSE(coin.IsActiveSelf());
    chaser.StartChaseBonePosition();
    // Starting twice must be harmless: the single stop below has to end the chase completely.
    chaser.StartChaseBonePosition();
    EXPECT_TRUE(coin.IsActiveSelf());

    chaser.StopChaseBonePosition();
    // The bone moves after the stop, and a chase still running would drag the coin along. No frame
    // passes between start and stop, so the start itself has to place the coin.
    root.Find("Body/Hand")->SetLocalPosition({50, 50, 0});
    Step(2);
    EXPECT_EQ(coin.WorldPosition(), expected) << type;
  }
}

TEST_F(AnimationBridgeTest, RelaysEventsThatAreCalledByName) {
  Node& node = Node::Create("Wheel");
  auto& helper = node.Add<AnimationEventHelper>();
  std::string heard;
  helper.OnCustomInt.Subscribe(this, [&](int value) { heard += std::to_string(value); });
  helper.OnAnimationEnd.Subscribe(this, [&](const std::string& state) { heard += state; });
  // Reading the state inside the callback shows the order: the node is already inactive when the
  // event fires, hence " off".
  helper.OnDeactive.Subscribe(this, [&] { heard += node.IsActiveSelf() ? " on" : " off"; });
  // The names sent are those of the helper's methods, which differ from the events they raise:
  // CustomEventInt raises OnCustomInt.
  node.Send("CustomEventInt", 7);
  node.Send("AnimationEnd", "Spin");
  node.Send("SelfDeactive");
  EXPECT_EQ(heard, "7Spin off");
}

}  // namespace
}  // namespace lumora
