/*
 * Relights a set of cells from a routine that the machine runs, with one handle to stop it.
 */
#include "slot/kit/board/scatter_loop.h"

namespace lumora {
namespace {

// `cells` is taken by value because the routine outlives the call that starts it.
Routine LightAgainAndAgain(Ref<SlotMachine> machine, RowsByReel cells, ScatterLoop::Style style) {
  while (machine) {
    machine->reelController()->SetSymbolsStateOnAllReels(cells, SymbolState::HIT, style.others,
                                                         style.ignoreStickySymbols);
    co_await Seconds(machine->symbolAnimationTime);
  }
}

}  // namespace

void ScatterLoop::Start(SlotMachine& machine, RowsByReel cells) {
  m_loop.Stop();
  m_loop = machine.StartRoutine(LightAgainAndAgain(machine, std::move(cells), m_style));
}

}  // namespace lumora
