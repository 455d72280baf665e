#include "slot/kit/reels/stop_gate.h"

#include <gmock/gmock.h>

#include "tests/slot/engine/machine_test.h"

namespace lumora {
namespace {

constexpr double kTeaserSeconds = 3;

// Holds the stop from the arrival of each result until its teaser has played.
class TeasingMachine : public SlotMachine {
 public:
  using SlotMachine::StopSpin;
  void StopSpin(bool forceStop) override {
    if (gate.Admits()) SlotMachine::StopSpin(forceStop);
  }
  void StopSpin(ReelStop stop) override {
    if (gate.Admits()) SlotMachine::StopSpin(stop);
  }

  StopGate gate;
  bool teases = true;

 protected:
  ReelStrips OnSpinHandler(int reelIndex, ReelStrips strips) override {
    if (reelIndex == 0 && teases) {
      gate.Hold();
      StartRoutine(Teaser());
    }
    return strips;
  }

 private:
  Routine Teaser() {
    co_await Seconds(kTeaserSeconds);
    gate.Release(*this);
  }
};

class StopGateTest : public MachineTest {
 protected:
  StopGateTest() {
    m_game = AddMachine<TeasingMachine>();
    EnterAndRest();
  }
  bool Spins() const { return m_machine->reelController()->IsSpin(); }

  Ref<TeasingMachine> m_game;
};

TEST_F(StopGateTest, ReelsSpinThroughTheHoldAndStopWhenItEnds) {
  m_handler.Script();
  m_machine->Spin();
  RunFor(1);
  ASSERT_TRUE(m_game->gate.IsHeld());
  // Neither form of a tap gets through, a forced one no more than another.
  m_machine->StopSpin(true);
  m_machine->StopSpin(ReelStop{.forceStop = true});
  RunFor(kTeaserSeconds - 1.2);
  EXPECT_TRUE(Spins());
  EXPECT_EQ(m_machine->GetCurrentState(), SlotState::SpinState);
  RunFor(0.3);
  EXPECT_FALSE(m_game->gate.IsHeld());
  RunToRest();
  EXPECT_EQ(ShownIds(), (Cells{1, 2, 3, 2, 3, 1, 3, 1, 2}));
}

TEST_F(StopGateTest, AnOpenGateLetsTheStopThrough) {
  m_game->teases = false;
  m_handler.Script();
  m_machine->Spin();
  RunFor(0.2);
  m_machine->StopSpin(true);
  EXPECT_TRUE(m_machine->reelController()->IsForceStop());
  RunToRest();
}

// A release after the spin has ended stops nothing, and the gate stays open.
TEST_F(StopGateTest, ReleaseOutsideTheSpinStateOnlyOpens) {
  m_game->gate.Hold();
  m_game->gate.Release(*m_machine);
  EXPECT_TRUE(m_game->gate.Admits());
  EXPECT_FALSE(Spins());
  EXPECT_EQ(m_machine->GetCurrentState(), SlotState::IdleState);
}

}  // namespace
}  // namespace lumora
