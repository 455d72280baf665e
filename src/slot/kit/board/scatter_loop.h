#pragma once

#include "platform/routines/routine.h"
#include "slot/engine/machine/slot_machine.h"

namespace lumora {

// The symbols that started a run, lit again and again without a sound once the run has put them
// back, until the next spin or the exit stops the loop. The loop belongs to the machine, and each
// pass lights the cells on the reels that are in play then, for `symbolAnimationTime`.
//
//   Routine Slot78::ShowScatterSymbolsMute() {
//     ResetSymbols(false);
//     ShowHighlightPanel();
//     m_scatterLoop.Start(*this, ScatterCells());
//     co_await NextFrame();
//   }
//   m_scatterLoop.Stop();  // as a spin starts, and on exit
class ScatterLoop {
 public:
  struct Style {
    SymbolState others = SymbolState::NO_HIT;  // The state of every cell but the listed ones.
    bool ignoreStickySymbols = true;           // Sticky symbols keep theirs.
  };

  ScatterLoop() = default;
  explicit ScatterLoop(Style style) : m_style(style) {}

  // Stops the loop that runs, if any, and starts one on `cells` (rows from the bottom).
  void Start(SlotMachine& machine, RowsByReel cells);
  void Stop() { m_loop.Stop(); }
  bool IsRunning() const { return m_loop.IsRunning(); }

 private:
  Style m_style;
  RoutineHandle m_loop;
};

}  // namespace lumora
