/*
 * Lights one symbol id along a chain of reels. A failed landing leaves `m_nextReel` in place, so
 * reels further on fail too.
 */
#include "slot/kit/board/reel_chain.h"

#include "slot/kit/board/visible_symbols.h"

namespace lumora {

bool ReelChain::Land(const Reel& reel) {
  if (reel.index() != m_nextReel || !ShowsSymbol(reel, m_symbolID)) return false;
  for (const auto& [cell, symbol] : VisibleSymbols(reel)) {
    if (symbol->ID() == m_symbolID) symbol->SetState(SymbolState::ETC_1);
  }
  m_nextReel += m_step;
  return true;
}

}  // namespace lumora
