#include "slot/kit/reels/held_cells.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/slot/engine/machine_test.h"

namespace lumora {
namespace {

using Cells = std::vector<int>;

Cells CellsOf(ReelFlags flags, int count) {
  Cells cells;
  for (int cell = 0; cell < count; ++cell) {
    if (HasReel(flags, cell)) cells.push_back(cell);
  }
  return cells;
}

TEST(HeldCellsTest, AnswerHoldsCellsAndALackingEntryIsOpen) {
  const HeldCells byId{{.cellCount = 9, .holds = [](int64_t entry) { return entry == 128; }}};
  const HeldCells anyAbove0{{.cellCount = 4, .extrasStartIndex = 2}};
  // A cell is held by its id only where the answer also gives its prize, two entries on.
  const HeldCells withPrize{{.cellCount = 2, .pairedStartIndex = 2}};
  const struct {
    const HeldCells& cells;
    Extras extras;
    Cells held;
  } cases[] = {
      {byId, {128, 0, 0, 0, 128, 0, 0, 0, 128}, {0, 4, 8}},
      {byId, {128, 64, 0, 0, 1, 0, 0, 0, 0}, {0}},
      // Short or absent: the cells beyond are open, and spin.
      {byId, {0, 128}, {1}},
      {byId, {}, {}},
      {anyAbove0, {9, 9, 0, 3, -1, 7}, {1, 3}},
      {anyAbove0, {9, 9, 1}, {0}},
      {withPrize, {5, 5, 100, 0}, {0, 1}},
      {withPrize, {5, 5, 100}, {0}},
      {withPrize, {5, 5}, {}},
  };
  for (const auto& [cells, extras, held] : cases) {
    EXPECT_EQ(CellsOf(cells.MaskOf(extras), cells.cellCount()), held);
    Cells open;
    for (int cell = 0; cell < cells.cellCount(); ++cell) {
      if (std::ranges::count(held, cell) == 0) open.push_back(cell);
    }
    EXPECT_EQ(CellsOf(cells.SpinFlags(extras), 32), open);
  }
  // Another test over the same entries, such as the cells that show a mark.
  const auto marked = [](int64_t entry) { return entry > 0; };
  EXPECT_EQ(CellsOf(byId.MaskOf({128, 64, 0, 0, 1}, marked), 9), (Cells{0, 1, 4}));
}

TEST(HeldCellsTest, RunAnnouncesEachCellOnceAndCountsItsRespins) {
  HeldCells cells{{.cellCount = 9}};
  HeldStep step = cells.Take({1, 0, 0, 0, 1});
  EXPECT_EQ(step.NewlyHeldCells(), (Cells{0, 4}));
  EXPECT_EQ(step.respin, 1);
  step = cells.Take({1, 0, 0, 0, 1, 0, 0, 0, 1});
  EXPECT_EQ(step.NewlyHeldCells(), Cells{8});
  EXPECT_EQ(CellsOf(step.held, 9), (Cells{0, 4, 8}));
  EXPECT_EQ(step.respin, 2);
  EXPECT_EQ(cells.Take({}).NewlyHeldCells(), Cells{});
  EXPECT_EQ(CellsOf(cells.OpenCells(), 32), (Cells{1, 2, 3, 5, 6, 7}));
  EXPECT_EQ(cells.respinCount(), 3);

  cells.Clear();
  EXPECT_EQ(cells.held(), kNoReels);
  EXPECT_EQ(cells.respinCount(), 0);
  // Back in a run after a restart, the cells held before are not announced again.
  cells.Restore({0, 1, 1});
  EXPECT_TRUE(cells.IsHeld(2));
  step = cells.Take({0, 1, 1, 1});
  EXPECT_EQ(step.NewlyHeldCells(), Cells{3});
  EXPECT_EQ(step.respin, 1);
}

// Holds the reels whose entries the last result marks, as a board of one-cell reels does.
class HoldingGame : public SlotMachine {
 public:
  using SlotMachine::Spin;
  void Spin(SpinOptions options) override {
    if (model->isRespinTrigger() && model->spinResult) {
      options.reelIndexFlag = m_held.SpinFlags(model->spinResult->extras);
    }
    SlotMachine::Spin(std::move(options));
  }

 private:
  HeldCells m_held{{.cellCount = 3}};
};

class HeldCellsRunTest : public MachineTest {
 protected:
  HeldCellsRunTest() { AddMachine<HoldingGame>(); }
};

TEST_F(HeldCellsRunTest, RespinOfEveryCellHeldSpinsNoReelAndGoesOnToItsResult) {
  EnterAndRest();
  int started = 0;
  m_machine->reelController()->onSpin.Subscribe(m_machine.Get(), [&](int, Reel&) { ++started; });
  m_handler.Script(R"("respin": 1, "extras": [5, 5, 5], "pays": [)" + LinePay(0, 20) + "]");
  m_handler.Script(R"("pays": [)" + LinePay(0, 50) + "]");
  Play();
  EXPECT_EQ(started, 3);  // The paid spin's reels alone.
  EXPECT_THAT(m_handler.TakeLog({"pay", "request", "earn"}),
              testing::ElementsAre("pay 30", "request spin", "earn 20", "request next", "earn 50"));
  EXPECT_EQ(m_machine->GetCurrentState(), SlotState::IdleState);
}

}  // namespace
}  // namespace lumora
