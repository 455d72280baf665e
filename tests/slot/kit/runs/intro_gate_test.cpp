#include "slot/kit/runs/intro_gate.h"

#include <gmock/gmock.h>

#include "tests/slot/engine/machine_test.h"

namespace lumora {
namespace {

// A machine whose intro lasts 2 s, gated in both forms of `Spin` as a game does it.
class GatedMachine : public SlotMachine {
 public:
  static constexpr float kIntro = 2;

  IntroGate gate;

  void Spin() override {
    if (gate.HoldsPlainSpin()) return;
    SlotMachine::Spin();
  }
  void Spin(SpinOptions options) override {
    if (gate.Holds(options)) return;
    SlotMachine::Spin(std::move(options));
  }

 protected:
  void OnSlotMachineEnter() override {
    SlotMachine::OnSlotMachineEnter();
    gate.Hold(*this, kIntro);
  }
};

class IntroGateTest : public MachineTest {
 protected:
  GatedMachine& Gated() { return static_cast<GatedMachine&>(*m_machine); }
  void EnterGated(IntroGate::Holding holding) {
    AddMachine<GatedMachine>().gate.holding = holding;
    EnterAndRest();
  }
  // Whether a spin of each form starts the reels; each one that does is played to its end.
  bool Starts(const std::function<void()>& spin) {
    spin();
    const bool started = m_machine->reelController()->IsSpin();
    if (started) RunToRest();
    return started;
  }
};

TEST_F(IntroGateTest, DropsSpinsThatAskTheServerUntilTheIntroHasPlayed) {
  EnterGated(IntroGate::Holding::SpinsWithoutAnswer);
  m_handler.Script();
  ASSERT_FALSE(Gated().gate.IsOpen());
  bool called = false;
  EXPECT_FALSE(Starts([&] { m_machine->Spin(); }));
  EXPECT_FALSE(Starts([&] {
    m_machine->Spin(
        SpinOptions{.onCompleteCallback = Callback<bool>::Unowned([&](bool) { called = true; })});
  }));
  EXPECT_FALSE(called);  // A dropped spin answers nobody.
  EXPECT_THAT(m_handler.TakeLog({"request", "pay"}), testing::IsEmpty());

  // An answer given with the spin is played at once.
  EXPECT_TRUE(Starts(
      [&] { m_machine->Spin({.enableAutoPay = false, .jsonData = m_handler.MakeAnswer()}); }));

  RunFor(GatedMachine::kIntro);
  EXPECT_TRUE(Gated().gate.IsOpen());
  EXPECT_TRUE(Starts([&] { m_machine->Spin(SpinOptions{}); }));
}

TEST_F(IntroGateTest, HoldsOnlyTheNoArgumentFormWhenAskedTo) {
  EnterGated(IntroGate::Holding::NoArgumentSpins);
  m_handler.Script();
  EXPECT_FALSE(Starts([&] { m_machine->Spin(); }));
  EXPECT_TRUE(Starts([&] { m_machine->Spin(SpinOptions{}); }));
}

TEST_F(IntroGateTest, OpensEarlyOrWhenItsRoutineEnds) {
  EnterGated(IntroGate::Holding::SpinsWithoutAnswer);
  Gated().gate.Open();
  EXPECT_TRUE(Gated().gate.IsOpen());
  RunFor(GatedMachine::kIntro);
  EXPECT_TRUE(Gated().gate.IsOpen());  // The stopped timer closes nothing later.

  bool introDone = false;
  Gated().gate.HoldWhile(*m_machine, [](const bool* done) -> Routine {
    co_await Until([done] { return *done; });
  }(&introDone));
  bool waited = false;
  StartRoutine(*m_machine, [](IntroGate* gate, bool* passed) -> Routine {
    co_await gate->UntilOpen();
    *passed = true;
  }(&Gated().gate, &waited));
  RunFor(5);
  EXPECT_FALSE(Gated().gate.IsOpen());
  EXPECT_FALSE(waited);
  introDone = true;
  Step(2);
  EXPECT_TRUE(Gated().gate.IsOpen());
  EXPECT_TRUE(waited);
}

}  // namespace
}  // namespace lumora
