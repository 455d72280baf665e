/*
 * Drives a symbol built from a JSON scene through its states and reads back which children are
 * active, how their sprites sort and what the sound manager plays. Each test gets a fresh fixture
 * symbol, but within a test the states add up, so the order of the calls matters. One test builds
 * on the kit's own symbol instead, and the last uses the fixture symbol as the prototype of a
 * pool.
 */
#include "framework/sound/sound_manager.h"
#include "platform/animation/skeleton.h"
#include "platform/render/sprite.h"
#include "slot/engine/symbols/symbol_manager.h"
#include "slot/engine/symbols/symbol_sfx_player.h"
#include "slot/engine/symbols/symbol_state_display.h"
#include "tests/support/framework_test.h"

namespace lumora {
namespace {

using enum SymbolState;

class SymbolTest : public FrameworkTest {
 protected:
  // Active children are joined in child order, so "AC" means that A and C are lit and B is off.
  std::string ShownAfter(SymbolState state, int index = 0) {
    m_symbol.SetState(state, index);
    std::string names;
    for (const Node* child : m_node.Children()) names += child->IsActiveSelf() ? child->Name() : "";
    return names;
  }
  int OrderOf(const char* name) const { return m_node.Find(name)->Get<Sprite>()->sortingOrder; }

  Node& m_node = Build(R"({
    "components": {
      "Symbol": {},
      "SymbolStateDisplay": {"m_SymbolDisplayList": [
        {"state": "NORMAL", "itemList": [{"sceneObject": "A"}]},
        {"state": "HIT", "itemList": [{"sceneObject": "B", "useSortingOrder": true, "sortingOrder": 7},
                                      {"sceneObject": "C"}]},
        {"state": "ETC_1", "itemList": [{"sceneObject": "C", "overwrite": true}]}]},
      "SymbolSFXPlayer": {"targetState": "HIT", "audioClip": 1},
      "SymbolSortingOrder": {"spriteRenderers": ["C"], "OrderInfoList": [{"reelIndex": 2, "sortingOrder": 9}]}
    },
    "children": [{"repeat": ["A", "B", "C"], "name": "${item}", "components": {"Sprite": {}}}]})");
  Symbol& m_symbol = *m_node.Get<Symbol>();
};

TEST_F(SymbolTest, ShowsTheLookOfItsState) {
  EXPECT_EQ(ShownAfter(SPIN), "A");
  // SPIN has no entry and falls back to the look of NORMAL. ETC_1 lights C with overwrite set,
  // which leaves A on, while HIT has A switched off.
  EXPECT_EQ(ShownAfter(ETC_1), "AC");
  EXPECT_FALSE(SoundManager::Instance().HasFX(m_node.Get<SymbolSFXPlayer>()->GetID()));
  EXPECT_EQ(ShownAfter(HIT), "B");
  EXPECT_TRUE(SoundManager::Instance().HasFX(m_node.Get<SymbolSFXPlayer>()->GetID()));
  // Index 5 lies beyond HIT's two items and still lands on the second one, C.
  EXPECT_EQ(ShownAfter(HIT, 5), "C");
}

// Both rules answer a request for HIT, so the later one replaces SPIN, which would have shown A
// alone. Once used it is gone, and the second HIT shows its own look: the SPIN rule does not come
// back.
TEST_F(SymbolTest, OverwriteRuleIsReplacedAndUsedOnce) {
  m_symbol.AddOverwriteState(SPIN, HIT);
  m_symbol.AddOverwriteState(ETC_1, HIT, 0, 0, /*useOnce=*/true);
  EXPECT_EQ(ShownAfter(HIT), "AC");
  EXPECT_EQ(m_symbol.GetState(), ETC_1);
  EXPECT_EQ(ShownAfter(HIT), "B");
}

TEST_F(SymbolTest, OrderComesFromTheLookTheReelOrForce) {
  m_symbol.SetState(HIT);
  EXPECT_EQ(OrderOf("B"), 7);
  m_symbol.SetReelIndex(2);
  // Reel 3 has no entry in the order list, so C keeps the 9 that reel 2 gave it.
  m_symbol.SetReelIndex(3);
  EXPECT_EQ(OrderOf("C"), 9);
  m_symbol.symbolStateDisplay->SetForceSortingOrder(40);
  EXPECT_EQ(OrderOf("B"), 40);
  m_symbol.SetState(NORMAL);
  // The forced order also reaches A, which was not lit when it was set.
  EXPECT_EQ(OrderOf("A"), 40);
}

TEST_F(SymbolTest, KitSymbolAnimatesItsLitStatesAndTakesAddedLooks) {
  Node& node = Build(R"({"extends": "kit/slot/symbol", "components": {"SymbolStateDisplay": {
      "add": [{"state": "ETC_5", "itemList": [{"sceneObject": "Blur"}]}]}}})");
  const Skeleton& skeleton = *node.Find("Motion")->Get<Skeleton>();
  for (const SymbolState state :
       {APPEAR, HIT, STICKY, WILD, JACKPOT, EXTRA, MULTIPLY, ETC_1, ETC_4}) {
    node.Get<Symbol>()->SetState(state);
    EXPECT_TRUE(skeleton.IsActiveAndEnabled());
    EXPECT_TRUE(skeleton.HasAnimation(skeleton.Current()->Name()));
  }
  node.Get<Symbol>()->SetState(ETC_5);
  EXPECT_TRUE(node.Find("Blur")->IsActiveSelf());
  EXPECT_FALSE(skeleton.IsActiveAndEnabled());
}

TEST_F(SymbolTest, PoolHandsOutCleanSymbolsOfKnownIds) {
  SymbolPools pools;
  const SlotDataSymbolInfo definition{.id = -3, .symbol = m_symbol, .wild = true};
  pools.Init({definition}, 1);
  Symbol& first = pools.Get(-3);
  first.SetState(HIT);
  first.SetValue(5);
  pools.Return(first);
  EXPECT_EQ(&pools.Get(-3), &first);
  EXPECT_TRUE(first.wild);
  EXPECT_EQ(first.GetState(), NORMAL);
  EXPECT_EQ(first.value(), 0);
  // An id without a definition is a fault, and so is the same id defined twice.
  EXPECT_THROW(pools.Get(1), Fault);
  EXPECT_THROW(pools.Init({definition, definition}), Fault);
}

}  // namespace
}  // namespace lumora
