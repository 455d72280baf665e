/*
 * Checks how long two kinds of singleton live: one that is a component on a scene node and one
 * that is a plain object. Both are made on first use, replaced after a release and ended with the
 * run. A released instance stays usable until the frame ends, while Instance already returns a new
 * one.
 */
#include "framework/singletons/singleton.h"

#include "platform/scene/scene_graph.h"
#include "tests/support/framework_test.h"

namespace lumora {
namespace {

class Keeper final : public SceneObjectSingleton<Keeper> {
  // The constructor is private, so the base needs friendship to create the object.
  friend SceneObjectSingleton;
  Keeper() = default;
};

class Tally final : public Koa::Singleton<Tally> {
 public:
  // Static, so the count outlives the instances it counts and carries over between tests; a test
  // that reads it has to reset it first.
  static inline int destroyed = 0;
  int value = 0;
  ~Tally() override { ++destroyed; }

 private:
  friend Singleton;
  Tally() = default;
};

using Singletons = FrameworkTest;

TEST_F(Singletons, TheFrameworkStartsItsServicesOnceAndInOrder) {
  KoaMain::Init(ResolutionMode::FIX_WIDTH, {10, 10});
  const Ref<Node> root = SceneGraph::Get().Find("Singleton Objects");
  std::vector<std::string> names;
  for (const Node* holder : root->Children()) names.push_back(holder->Name());
  EXPECT_EQ(names,
            (std::vector<std::string>{"AssetBundleManager", "PopupManager", "SoundManager"}));
  EXPECT_EQ(root->SceneName(), "");
  EXPECT_EQ(root->Child(2).ChildCount(), 2);
}

TEST_F(Singletons, AReleasedOrDestroyedComponentIsMadeAnew) {
  const Ref<Keeper> first = Keeper::Instance();
  const Ref<Node> firstHolder = first->GetNode();
  EXPECT_EQ(first.Get(), &Keeper::Instance());

  // Release ends the component but leaves its node, and does so at the end of the frame, so old
  // and new exist side by side until Step.
  first->Release();
  const Ref<Keeper> second = Keeper::Instance();
  Step();
  EXPECT_FALSE(first);
  EXPECT_TRUE(firstHolder);

  second->GetNode().Destroy();
  Step();
  EXPECT_FALSE(second);
  EXPECT_TRUE(Keeper::TryInstance());
}

TEST_F(Singletons, NoneIsMadeOnceTheApplicationQuits) {
  struct LateUser : Component {
    bool* madeAnother = nullptr;
    Ref<Keeper> original = Keeper::Instance();
    void OnDestroy() override {
      // Released first, so that TryInstance cannot simply answer with the existing one.
      original->Release();
      *madeAnother = static_cast<bool>(Keeper::TryInstance());
    }
  };
  // Starts as true so that the check also fails if OnDestroy does not run.
  bool madeAnother = true;
  Node::Create("User", Keeper::Instance().GetNode()).Add<LateUser>().madeAnother = &madeAnother;
  Restart();
  EXPECT_FALSE(madeAnother);
  EXPECT_TRUE(Keeper::TryInstance());
}

TEST_F(Singletons, APlainOneLastsUntilItsReleaseOrTheEndOfTheRun) {
  Tally::Instance().value = 1;
  EXPECT_EQ(Tally::Instance().value, 1);
  Tally::Instance().Release();
  // Compares the fresh 0, then leaves 1 behind, so the 0 after Restart proves a new object.
  EXPECT_EQ(Tally::Instance().value++, 0);
  Restart();
  EXPECT_EQ(Tally::Instance().value, 0);
}

// A game releases its symbol pools each time it is left: what is forgotten must not pile up.
TEST_F(Singletons, AReleasedPlainOneEndsWithItsFrame) {
  Tally::destroyed = 0;
  Tally& first = Tally::Instance();
  first.value = 1;
  first.Release();
  EXPECT_EQ(first.value, 1);
  EXPECT_EQ(Tally::destroyed, 0);
  Step();
  EXPECT_EQ(Tally::destroyed, 1);
  // Three are made and released within one frame, and a single Step must end them all: 1 + 3 = 4.
  for (int visit = 0; visit < 3; ++visit) Tally::Instance().Release();
  Step();
  EXPECT_EQ(Tally::destroyed, 4);
}

}  // namespace
}  // namespace lumora
