/*
 * Enters a machine with a `freegame` value of 2 and expects the free-game popup routine to run
 * once before idle, then enters without it and expects none. ChoosingMachine replaces that routine
 * with a counter.
 */
#include "slot/kit/runs/choice.h"

#include <gmock/gmock.h>

#include "tests/slot/engine/machine_test.h"

namespace lumora {
namespace {

// Notes when it offers the choice.
class ChoosingMachine : public OffersPendingChoice<SlotMachine> {
 public:
  int offers = 0;

 protected:
  Routine OpenFreeGamePopup() override {
    ++offers;
    // A function with no co_await, co_yield or co_return is no coroutine, so this await is what
    // produces the Routine.
    co_await NextFrame();
  }
};

class OffersPendingChoiceTest : public MachineTest {
 protected:
  OffersPendingChoiceTest() { m_game = AddMachine<ChoosingMachine>(); }
  Ref<ChoosingMachine> m_game;
};

TEST_F(OffersPendingChoiceTest, AChoiceLeftOpenIsOfferedOnEntering) {
  Enter(R"("freegame": 2)");
  RunToState(SlotState::IdleState);
  EXPECT_EQ(m_game->offers, 1);
}

TEST_F(OffersPendingChoiceTest, WithoutOneTheGameEntersAsUsual) {
  Enter();
  RunToState(SlotState::IdleState);
  EXPECT_EQ(m_game->offers, 0);
}

}  // namespace
}  // namespace lumora
