#pragma once

#include <gmock/gmock.h>

#include "slot/engine/machine/slot_machine.h"
#include "slot/engine/model/slot_model.h"
#include "tests/slot/engine/scripted_handler.h"
#include "tests/slot/engine/shown_board.h"
#include "tests/support/framework_test.h"

namespace lumora {

// A game of 3 x 3 cells, played against a `ScriptedHandler`. Its lines are the middle, the top and
// the bottom row, and the line bet is 10. The displays write into the handler's log: "line 0",
// "lines cleared", "instant 50", "mode freespin".
class MachineTest : public FrameworkTest {
 protected:
  static constexpr int kKind = 7;
  // The ids 0 to 3 have no role.
  static constexpr int kScatter = 4;
  static constexpr int kMultiplier = 5;
  static constexpr int kExtra = 6;

  using Cells = std::vector<int>;  // In the server's order.

  MachineTest();

  // The machine, for its settings to be changed before `Enter`.
  template <class Game = SlotMachine>
  Game& AddMachine() {
    Game& game = AddMachineNode().Add<Game>();
    m_machine = game;
    return game;
  }
  ReelController& AddReels(Node& parent) const;
  // Enters with these members in the enter answer, and makes a plain machine if there is none.
  void Enter(const std::string& members = "");
  // The same, and runs on to the idle state with an empty log.
  void EnterAndRest();

  // Spins, and plays until nothing more happens without the player.
  void Play();
  void RunToRest();
  void RunToState(SlotState state);

  // An entry of "pays" for a whole line.
  static std::string LinePay(int line, Coins pay, const std::string& members = "");
  Cells ShownIds() const { return shown::Ids(*m_machine); }
  // The cells whose symbols are in that state.
  Cells CellsIn(SymbolState state) const { return shown::CellsIn(*m_machine, state); }

  SlotDataInfo m_asset;
  SlotModel m_model;
  ScriptedHandler m_handler;
  Ref<SlotMachine> m_machine;

 private:
  Node& AddMachineNode();
};

}  // namespace lumora
