/*
 * Swaps the mystery ids on a reel's starting strip for the machine's pair, and raises events for
 * moons and strip wraps. IncomingState marks a moon entering during slowdown with ETC_1, and
 * OnSymbolSwappedIn raises its event on that mark. Both events are bound as fields.
 */
#include "games/slot11/slot11_vertical_spin.h"

#include "games/slot11/slot11.h"
#include "platform/templates/binder.h"
#include "slot/engine/reels/reel.h"
#include "slot/kit/board/strip_rewrite.h"

namespace lumora {

LUMORA_COMPONENT(Slot11_VerticalSpin);

void Slot11_VerticalSpin::Bind(Binder& b) {
  VerticalSpin::Bind(b);
  b.Field("onReelStripRewind", onReelStripRewind);
  b.Field("onJackpotSymbol", onJackpotSymbol);
}

void Slot11_VerticalSpin::Init() {
  // The nearest Slot11 above is looked up before the base Init; without one, the mystery ids stay
  // on the strip.
  for (Node* node = GetNode().ParentOrNull(); node && !m_SlotMatchine;
       node = node->ParentOrNull()) {
    m_SlotMatchine = node->Get<Slot11>();
  }
  VerticalSpin::Init();
}

// The strip that the reel starts on shows the mysteries as the machine's pair.
void Slot11_VerticalSpin::CreateDefaultSymbols() {
  if (m_SlotMatchine) {
    ReelStrips strip = OwnCopy(m_Reel->GetReelStrips());
    Substitute(strip,
               {{Slot11::KESTRAVOX_MYSTERY00_INDEX, m_SlotMatchine->MysteryLowSymbol_00},
                {Slot11::KESTRAVOX_MYSTERY01_INDEX, m_SlotMatchine->MysteryLowSymbol_01}},
               /*from=*/0);
    m_Reel->SetReelStrips(strip);
  }
  VerticalSpin::CreateDefaultSymbols();
}

SymbolState Slot11_VerticalSpin::IncomingState(const Symbol& symbol, SymbolState state) const {
  // Tests value(), not the id: RewriteStrip splits 2049 into symbol 1 and the carrier mark 2048.
  const bool isMoon = symbol.value() == Slot11::JACKPOT_SYMBOL_INDEX;
  return isMoon && m_SpinState == SpinState::SlowdownState ? SymbolState::ETC_1 : state;
}

void Slot11_VerticalSpin::OnSymbolSwappedIn(Symbol& symbol, int dir, int neighbourStripIndex) {
  if (symbol.value() == Slot11::JACKPOT_SYMBOL_INDEX && symbol.GetState() == SymbolState::ETC_1) {
    onJackpotSymbol.Raise(symbol);
  }
  const int stripIndex = m_Reel->GetReelStripsCurrentIndex();
  // With dir 1, index 29 beside neighbour 0 is a wrap, but only in StartState; otherwise 0 beside
  // 29 is.
  const bool wrapped =
      dir == 1 ? m_SpinState == SpinState::StartState && stripIndex > neighbourStripIndex
               : stripIndex < neighbourStripIndex;
  if (wrapped) onReelStripRewind.Raise(m_Reel->index(), *m_Reel);
}

}  // namespace lumora
