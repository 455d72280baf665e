#pragma once

#include <gmock/gmock.h>

#include "slot/engine/machine/base_slot_machine.h"
#include "slot/engine/model/slot_model.h"
#include "slot/engine/reels/reel_controller.h"
#include "slot/engine/reels/reel_strips_helper.h"
#include "tests/support/framework_test.h"

namespace lumora {

// The kit's board and symbols, below a machine that has a model and does nothing by itself.
class BoardTest : public FrameworkTest {
 protected:
  // The ids -1 to 5 have no role.
  static constexpr int kLowestId = -1;
  static constexpr int kWild = 6;
  static constexpr int kScatter = 7;
  static constexpr Vec2 kCell{1.7f, 1.5f};

  using Grid = std::vector<std::vector<int>>;  // By reel, each from the top row down.

  struct Setup {
    int columns = 5;
    int rows = 3;
    std::string board = "board";
    std::string params;   // More parameters of the board, as JSON members.
    std::string members;  // More members of the board's node.
    std::string rule;     // More members of an anticipation rule for three scatters.
    int cellColumns = 3;  // The shape of a "cell_board", whose reels are the game's columns.
    int cellRows = 3;
  };

  // Replaces the last board. `m_reels` is not initialised before `InitReels`.
  void BuildBoard(const Setup& setup);
  void InitReels();
  void MakeBoard(const Setup& setup);

  // Starts the reels, and gives them strips that stop on `result`.
  void Start(const Grid& result, ReelFlags reels = kAllReels);
  void Answer(const Grid& result);
  void RunToRest();
  void Play(const Grid& result, const ReelStop& stop = {});

  Grid Plain() const;  // A result without wilds or scatters.
  Grid Shown() const;
  // The states of a reel's own symbols, from the lowest hidden one up.
  std::vector<SymbolState> StatesOf(int reel) const;

  SlotModel m_model;
  ReelStripsHelper m_strips;
  Ref<BaseSlotMachine> m_machine;
  Ref<Node> m_board;
  Ref<ReelController> m_reels;

 private:
  uint64_t m_lastTimeStamp = 0;
};

}  // namespace lumora
