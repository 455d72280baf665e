/*
 * Checks single pools and a keyed group of pools: the order objects are handed out, growth,
 * returning and release. Objects come from a shared factory that numbers its nodes, so a node's
 * name tells when it was made.
 */
#include "framework/motion/curve_motion.h"
#include "framework/pools/object_pool_group.h"
#include "tests/support/platform_test.h"

namespace lumora {
namespace {

using Pooled = CurveMotion;

class Pools : public PlatformTest {
 protected:
  ObjectPool<Pooled>::Func m_create = [this]() -> Ref<Pooled> {
    return Node::Create(std::to_string(m_made++)).Add<Pooled>();
  };
  int m_made = 0;
};

TEST_F(Pools, HandOutTheOldestAndGrowByOne) {
  ObjectPool<Pooled> pool(2, m_create);
  // The pool starts with "0" and "1"; the third Get finds none idle and makes "2".
  for (const char* name : {"0", "1", "2"}) {
    const Node& node = pool.Get()->GetNode();
    EXPECT_EQ(node.Path(), std::string("ObjectPool/") + name);
    EXPECT_TRUE(node.IsActiveInScene());
  }
  EXPECT_EQ(pool.BusyCount(), 3);

  Node& parent = Node::Create("Reel");
  ObjectPool<Pooled> fixed(1, m_create, parent, false);
  ObjectPool<Pooled> sibling(1, m_create, parent);
  EXPECT_EQ(parent.Find("InstObjectPool")->ChildCount(), 2);
  EXPECT_TRUE(fixed.Get());
  // Growth is switched off by the last constructor argument, so an exhausted pool hands out an
  // empty reference.
  EXPECT_FALSE(fixed.Get());
  EXPECT_EQ(fixed.Size(), 1);
}

TEST_F(Pools, ASecondReturnIsIgnored) {
  ObjectPool<Pooled> pool(1, m_create);
  const Ref<Pooled> object = pool.Get();
  pool.Return(object);
  // Were the object queued twice, the two Get calls below would both hand it out.
  pool.Return(object);
  EXPECT_FALSE(object->GetNode().IsActiveSelf());
  EXPECT_EQ(pool.Get().Get(), object.Get());
  EXPECT_NE(pool.Get().Get(), object.Get());
}

TEST_F(Pools, AGroupCopiesItsFirstTemplateAndReleasesOnlyIdleObjects) {
  ObjectPoolGroup<Pooled> group;
  const Ref<Pooled> original = m_create();
  original->duration = 9;
  group.AddObjectPool("a", original, 2);
  // The key is taken already, so this template is passed over; the duration of 9 at the end shows
  // the first is still in use.
  group.AddObjectPool("a", m_create());
  EXPECT_FALSE(group.Get("b"));

  const Ref<Pooled> busy = group.Get("a");
  const Ref<Pooled> idle = group.Get("a");
  group.Return("a", idle);
  // Returning under an unknown key does nothing, so the object stays busy and survives Release.
  group.Return("b", busy);
  group.Release();
  Step();
  EXPECT_FALSE(idle);
  EXPECT_TRUE(busy->GetNode().IsActiveSelf());
  EXPECT_EQ(group.Get("a")->duration, 9);
}

}  // namespace
}  // namespace lumora
