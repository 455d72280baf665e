/*
 * Sets states on a symbol that carries a relay and records what reaches the machine in the scene.
 * The symbol is created apart from the machine, and it exists before the first machine and after
 * that one is destroyed, so the relay has to cope with having no machine and with a change of
 * machine.
 */
#include "slot/kit/board/symbol_relay.h"

#include <gmock/gmock.h>

#include "app/framework/scenes/vesk_scene.h"
#include "tests/support/framework_test.h"

namespace lumora {
namespace {

class ListeningMachine final : public BaseSlotMachine, public SymbolStateListener {
 public:
  void Enter() override {}
  void OnSymbolState(Symbol& /*symbol*/, SymbolParam param) override { heard.push_back(param); }
  std::vector<SymbolParam> heard;
};

class SymbolRelayTest : public FrameworkTest {
 protected:
  SymbolRelayTest() : m_scene(Node::Create("Scene").Add<VeskScene>()) {
    Node& symbol = Node::Create("Symbol");
    m_symbol = symbol.Add<Symbol>();
    symbol.Add<SymbolStateRelay>();
  }
  Ref<ListeningMachine> MakeMachine() {
    return Node::Create("SlotMachine", m_scene->GetNode()).Add<ListeningMachine>();
  }

  Ref<VeskScene> m_scene;
  Ref<Symbol> m_symbol;
};

TEST_F(SymbolRelayTest, PassesItsStateToTheMachineOfTheScene) {
  m_symbol->SetState(SymbolState::APPEAR);  // No machine yet: nobody hears it.
  const Ref<ListeningMachine> first = MakeMachine();
  m_symbol->SetState(SymbolState::HIT);
  m_symbol->SetState(SymbolState::APPEAR, 2);
  // Only the APPEAR with index 2 arrives: HIT is not passed on, and the APPEAR set before the
  // machine existed is not delivered late.
  ASSERT_EQ(first->heard.size(), 1);
  EXPECT_EQ(first->heard[0].index, 2);

  // A pooled symbol outlives the machine that it reported to.
  first->GetNode().Destroy();
  Step();
  const Ref<ListeningMachine> second = MakeMachine();
  m_symbol->SetState(SymbolState::APPEAR);
  EXPECT_EQ(second->heard.size(), 1);
}

}  // namespace
}  // namespace lumora
