/*
 * Compares two kinds of scene singletons: one that moves out of its scene and removes later
 * copies, and one that stays in its scene and lets the latest copy take over.
 */
#include "app/framework/singletons/singleton.h"

#include "app/framework/singletons/persistent_singleton.h"
#include "tests/support/platform_test.h"

namespace lumora {
namespace {

class Lasting final : public PersistentSingleton<Lasting> {};
class Passing final : public Vesk::Singleton<Passing> {};

using PlacedSingletons = PlatformTest;

TEST_F(PlacedSingletons, APersistentOneOutlastsScenesAndItsCopies) {
  Lasting& instance = Lasting::Instance();
  EXPECT_EQ(instance.GetNode().Name(), "Lasting [PersistentSingleton]");
  // An empty scene name means that the node belongs to no scene, so replacing a scene does not
  // remove it.
  EXPECT_EQ(instance.GetNode().SceneName(), "");
  const Ref<Lasting> copy = Node::Create("Copy").Add<Lasting>();
  Step();
  EXPECT_FALSE(copy);
  EXPECT_EQ(&Lasting::Instance(), &instance);
}

TEST_F(PlacedSingletons, OnePlacedBeneathANodeStaysInItsScene) {
  // As a child, the node is not moved out of its scene, but it is still taken as the instance.
  Lasting& placed = Node::Create("Placed", Node::Create("Parent")).Add<Lasting>();
  EXPECT_EQ(&Lasting::Instance(), &placed);
  EXPECT_NE(placed.GetNode().SceneName(), "");
}

TEST_F(PlacedSingletons, TheLastSceneBoundCopyWinsUntilAnyIsDestroyed) {
  Passing& first = Passing::Instance();
  Passing& second = Node::Create("Second").Add<Passing>();
  Passing& third = Node::Create("Third").Add<Passing>();
  EXPECT_EQ(Passing::Instance().GetNode().Name(), "Third [Singleton]");
  // The second copy is not the current instance, yet destroying it makes the class forget the
  // third; the next Instance call finds the first again.
  second.GetNode().Destroy();
  Step();
  EXPECT_EQ(&Passing::Instance(), &first);
  EXPECT_NE(&Passing::Instance(), &third);
}

}  // namespace
}  // namespace lumora
