/*
 * Drives the multiply effect of a set of paylines through its start and end events, and checks
 * that only the hit line stays, black and on top, until the end undoes this. The changes follow a
 * delay of 0.1 seconds, so time has to run before each check.
 */
#include "slot/engine/paylines/multiply_paylines.h"

#include "tests/slot/engine/machine_test.h"

namespace lumora {
namespace {

class MultiplyPaylinesTest : public MachineTest {};

TEST_F(MultiplyPaylinesTest, EachStepStandsOutAndTheEndPutsTheColoursBack) {
  EnterAndRest();
  Paylines& paylines = *Build(R"({"extends": "kit/slot/paylines", "components": {
      "MultiplyPaylineColorChanger": {"m_ChangeColor": "black", "m_DelayTime": 0.1, "m_TopOrder": 5},
      "MultiplyPaylineDisplayer": {}}})",
                              m_machine->GetNode())
                            .Get<Paylines>();
  paylines.Init(*m_machine->reelController(), m_model.paylines);
  const std::vector<Color> colors = paylines.colors;
  m_model.spinResult = SpinResult{.paylineHitDataList = {{.line = 0}, {.line = 1}}};
  paylines.Draw(0, 3, false);
  Step(2);

  // The second pass starts with the line already black, yet the end must bring back the colours
  // from before the first.
  for (int step = 0; step < 2; ++step) {
    m_machine->onStartMultiplyEffect.Raise({.hitLineList = {1}});
    RunFor(0.2);
  }
  EXPECT_TRUE(paylines.GetPaylineRenderer(0).empty());
  const Ref<LineRenderer> stroke = paylines.GetPaylineRenderer(1).at(0);
  EXPECT_EQ(stroke->startColor, kBlack);
  EXPECT_EQ(stroke->sortingOrder, 5);

  // The end is raised before this step's delay has run out, so the step must not take hold
  // afterwards.
  m_machine->onStartMultiplyEffect.Raise({.hitLineList = {0}});
  m_machine->onProcessEndMultiplyEffect.Raise();
  RunFor(0.2);
  EXPECT_EQ(stroke->sortingOrder, 0);
  EXPECT_EQ(paylines.colors, colors);
}

}  // namespace
}  // namespace lumora
