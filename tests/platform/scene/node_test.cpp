/*
 * Checks how nodes live, nest, are found, get messages and are placed, and that a seeded run can
 * be repeated. Probes write lines such as "A start" into one shared Calls list, and TakeCalls
 * empties that list as it reads it. Each expectation thus covers only what happened since the last
 * take, and a take whose result is dropped clears away the calls of the setup.
 */
#include <gmock/gmock.h>

#include <glm/geometric.hpp>

#include "platform/scene/clock.h"
#include "platform/scene/random.h"
#include "platform/scene/scene_graph.h"
#include "platform/templates/binder.h"
#include "tests/support/platform_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Calls {
  std::vector<std::string> all;
};

// Not a Component, so that searches can be asked for an interface alone.
struct ITagged {
  virtual ~ITagged() = default;
};

class LifeProbe : public Component, public ITagged {
 public:
  // Send and Broadcast find the private method under this name.
  void Bind(Binder& b) override { b.Handler("OnPing", &LifeProbe::OnPing); }

 private:
  void Note(const std::string& call) {
    Service<Calls>().all.push_back(GetNode().Name() + " " + call);
  }
  void OnPing(int value) { Note("ping " + std::to_string(value)); }
  void OnCreate() override { Note("create"); }
  void OnActivate() override { Note("activate"); }
  void OnStart() override { Note("start"); }
  void OnFrame() override { Note("frame"); }
  void OnLateFrame() override { Note("late"); }
  void OnDeactivate() override { Note("deactivate"); }
  void OnDestroy() override { Note("destroy"); }
};
LUMORA_COMPONENT(LifeProbe);

// Turns another node on as it is turned on itself, a change of activity within another.
class Switcher : public Component {
 public:
  Ref<Node> target;

 private:
  void OnActivate() override { target->SetActive(true); }
};
LUMORA_COMPONENT(Switcher);

MATCHER_P(IsNear, expected, "") { return glm::distance(arg, expected) < 1e-3f; }

class NodeTest : public PlatformTest {
 protected:
  static std::vector<std::string> TakeCalls() { return std::exchange(Service<Calls>().all, {}); }

  // B has no probe and so leaves no calls of its own; D starts out inactive.
  Node& BuildFamily() {
    return Build(R"({"name": "A", "components": {"LifeProbe": {}}, "children": [
      {"name": "B", "children": [{"name": "C", "tag": "Deep", "components": {"LifeProbe": {}}}]},
      {"name": "D", "active": false, "components": {"LifeProbe": {}}}]})");
  }
};

TEST_F(NodeTest, AComponentLivesThroughItsCallsInOrder) {
  Node& node = Node::Create("A");
  const Ref<LifeProbe> probe = node.Add<LifeProbe>();
  EXPECT_THAT(TakeCalls(), ElementsAre("A create", "A activate"));
  Step();
  EXPECT_THAT(TakeCalls(), ElementsAre("A start", "A frame", "A late"));
  probe->SetEnabled(false);
  Step();
  probe->SetEnabled(true);
  node.Destroy();
  // Destroy only takes effect during the next Step, so the reference still holds here.
  EXPECT_TRUE(probe);
  Step();
  // There is no second "start" after enabling again, and the node still runs its last frame before
  // it is deactivated and destroyed.
  EXPECT_THAT(TakeCalls(), ElementsAre("A deactivate", "A activate", "A frame", "A late",
                                       "A deactivate", "A destroy"));
  EXPECT_FALSE(probe);
  EXPECT_THROW(probe->IsEnabled(), Fault);
}

TEST_F(NodeTest, AnInactiveNodeIsCreatedWhenFirstActivated) {
  Node& root = BuildFamily();
  // Creation runs through the whole family before the first activation. D, being inactive, gets
  // neither.
  EXPECT_THAT(TakeCalls(), ElementsAre("A create", "C create", "A activate", "C activate"));
  root.SetActive(false);
  // D is now on by itself, but its parent is off, so nothing is called until it leaves that
  // parent.
  root.Find("D")->SetActive(true);
  EXPECT_THAT(TakeCalls(), ElementsAre("A deactivate", "C deactivate"));
  root.Find("D")->SetParent(nullptr);
  EXPECT_THAT(TakeCalls(), ElementsAre("D create", "D activate"));
}

TEST_F(NodeTest, AChangeWithinAChangeLeavesTheOuterOneWhole) {
  Node& root = BuildFamily();
  root.SetActive(false);
  root.Find("B")->Add<Switcher>().target = root.Find("D");
  TakeCalls();
  root.SetActive(true);
  // B's Switcher turns D on before the outer change has reached C. D is activated once, although
  // the outer change still has it ahead.
  EXPECT_THAT(TakeCalls(), ElementsAre("A activate", "D create", "D activate", "C activate"));
  root.SetActive(false);
  EXPECT_THAT(TakeCalls(), ElementsAre("A deactivate", "C deactivate", "D deactivate"));
}

TEST_F(NodeTest, ANodeMadeARootKeepsTheSceneOfTheParentItLeft) {
  Node& first = Node::Create("First");
  first.MoveToScene("one");
  Node& second = Node::Create("Second");
  second.MoveToScene("two");
  Node& moved = Node::Create("Moved", first);
  moved.SetParent(second);
  // The child follows its parent into the new scene, and this is the scene it must keep when it
  // becomes a root.
  second.MoveToScene("three");
  moved.SetParent(nullptr);
  EXPECT_EQ(moved.SceneName(), "three");
  EXPECT_EQ(first.SceneName(), "one");
  // A stand-in that moves leaves its old parent's changes.
  Node& standIn = first.AddStandIn("Aside");
  standIn.SetParent(second);
  first.SetActive(false);
  EXPECT_TRUE(standIn.IsActiveInScene());
  EXPECT_EQ(second.ChildCount(), 1);
}

TEST_F(NodeTest, SearchesGoDepthFirstAndSeeInactiveNodesOnRequest) {
  Node& root = BuildFamily();
  const auto names = [](const auto& components) {
    std::string joined;
    // An ITagged knows no node, so it is first turned back into its component.
    for (const auto& each : components) joined += each.template As<Component>()->GetNode().Name();
    return joined;
  };
  EXPECT_EQ(names(root.GetAllInChildren<ITagged>()), "AC");
  EXPECT_EQ(names(root.GetAllInChildren<ITagged>(Inactive::Include)), "ACD");
  // B has no probe, so the search climbs to A.
  EXPECT_EQ(root.Child(0).GetInParents<LifeProbe>(), root.Get<LifeProbe>());
  EXPECT_EQ(SceneGraph::Get().Find("B/C"), root.Find("D/../B/C"));
  EXPECT_EQ(SceneGraph::Get().FindWithTag("Deep")->Path(), "A/B/C");
  // The scene's search passes over inactive nodes, while a path from a node, as in "D/../B/C",
  // goes through them.
  EXPECT_FALSE(SceneGraph::Get().Find("D"));
  EXPECT_THROW(root.Child(2), Fault);
  // Child 1 is D; it becomes the first, which pushes B to index 1.
  root.Child(1).MoveToBack();
  EXPECT_EQ(root.Find("B")->SiblingIndex(), 1);
}

TEST_F(NodeTest, MessagesReachActiveReceiversAndNeedNone) {
  Node& root = BuildFamily();
  TakeCalls();
  EXPECT_FALSE(root.Send("OnNothing"));
  EXPECT_TRUE(root.Send("OnPing", 1));
  EXPECT_TRUE(root.Broadcast("OnPing", 2));
  // Send stays on the node and Broadcast goes down to C, but not to the inactive D.
  EXPECT_THAT(TakeCalls(), ElementsAre("A ping 1", "A ping 2", "C ping 2"));
}

TEST_F(NodeTest, ReparentingKeepsTheLocalOrTheWorldPlacement) {
  Node& parent = Build(R"({"position": [10, 0, 1], "rotation": 90, "scale": 2})");
  Node& local = Build(R"({"position": [1, 0]})");
  Node& world = Build(R"({"position": [1, 0]})");
  local.SetParent(parent);
  world.SetParent(parent, Placement::KeepWorld);
  // (1, 0) is doubled to (2, 0), turned by 90 degrees to (0, 2) and moved by (10, 0, 1).
  EXPECT_THAT(local.WorldPosition(), IsNear(Vec3(10, 2, 1)));
  // The point one unit along x stays at 2, so position, rotation and scale are all kept.
  EXPECT_THAT(world.ToWorld({1, 0, 0}), IsNear(Vec3(2, 0, 0)));
  parent.SetLocalPosition({0, 0, 0});
  EXPECT_THAT(local.WorldPosition(), IsNear(Vec3(0, 2, 0)));
  // The new parent is a child of this node, so the tree would become a loop.
  EXPECT_THROW(parent.SetParent(local), Fault);
}

TEST_F(NodeTest, AnchoredRectanglesFollowTheirParent) {
  Node& panel = Build(R"({"size": [200, 100], "children": [
    {"name": "Fill", "anchor": "stretch", "size": [-20, -20]},
    {"name": "Badge", "anchor": "top-right", "pivot": [1, 1], "position": [-5, -5], "size": [30, 10]}]})");
  // The panel is centred on the origin, so its top right corner is (100, 50). The badge's own
  // corner lies 5 inside at (95, 45), and its size of 30 by 10 leads back to (65, 35).
  EXPECT_EQ(panel.Child(1).WorldBounds(), (Rect{{65, 35}, {95, 45}}));
  EXPECT_EQ(panel.Child(0).Size(), Vec2(180, 80));
  panel.SetSize({400, 100});
  EXPECT_EQ(panel.Child(0).Size(), Vec2(380, 80));
  EXPECT_EQ(panel.Child(1).WorldBounds(), (Rect{{165, 35}, {195, 45}}));
  panel.Child(0).SetOffsets({10, 0}, {0, -30});
  // The left edge moves in by 10 from -200 and the top down by 30 from 50.
  EXPECT_EQ(panel.Child(0).WorldBounds(), (Rect{{-190, -50}, {200, 20}}));
}

// A stretched node's size, read once, still follows what changes above it.
TEST_F(NodeTest, StretchedSizesFollowEveryChangeAbove) {
  Node& panel = Build(R"({"size": [200, 100], "children": [
    {"name": "Fill", "anchor": "stretch", "size": [-20, -20], "children": [
      {"name": "Inner", "anchor": "stretch", "size": [-10, 0]}]}]})");
  Node& other = Build(R"({"size": [50, 40]})");
  Node& fill = panel.Child(0);
  Node& inner = fill.Child(0);
  // 200 - 20 - 10 = 170 wide and 100 - 20 = 80 high.
  EXPECT_EQ(inner.Size(), Vec2(170, 80));
  panel.SetExtraSize({300, 100});
  EXPECT_EQ(inner.Size(), Vec2(270, 80));
  fill.SetParent(other);
  EXPECT_EQ(inner.Size(), Vec2(20, 20));
  fill.SetAnchors({0, 0}, {0.5f, 1});
  // Half of 50 is 25, and 25 - 20 - 10 = -5: sizes are not held at zero.
  EXPECT_EQ(inner.Size(), Vec2(-5, 20));
  fill.SetParent(panel);
  EXPECT_EQ(inner.Size(), Vec2(120, 80));
  // The anchors span the left half of the 300, from -150 to 0, whose middle is -75.
  EXPECT_EQ(fill.LocalPosition(), Vec3(-75, 0, 0));
}

TEST_F(NodeTest, OneSeedGivesOneRunAndNothingOutlivesIt) {
  const auto run = [&] {
    // Ends the old runtime first; the assignment alone would build the new one while the old one
    // still lived.
    m_runtime.reset();
    m_runtime = std::make_unique<Runtime>(Runtime::Options{.seed = 7, .calendarStartMs = 5000});
    EXPECT_THAT(SceneGraph::Get().Roots(), IsEmpty());
    BuildFamily();
    RunFor(2);
    EXPECT_EQ(Calendar::UnixMilliseconds(), 7000);
    std::vector<int> draws;
    for (int i = 0; i < 100; ++i) draws.push_back(Random::Range(-1, 2));
    return draws;
  };
  const std::vector<int> draws = run();
  EXPECT_EQ(run(), draws);
  // The upper bound 2 is left out of the range, so only three values can come.
  EXPECT_EQ(std::set(draws.begin(), draws.end()), (std::set{-1, 0, 1}));
}

}  // namespace
}  // namespace lumora
