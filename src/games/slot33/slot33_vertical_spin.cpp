/*
 * Fills the placeholders of a reel's strip with low symbols before the base class creates the
 * reel's first symbols.
 */
#include "games/slot33/slot33_vertical_spin.h"

#include "games/slot33/slot33.h"
#include "platform/templates/binder.h"
#include "slot/engine/reels/reel.h"
#include "slot/kit/board/strip_rewrite.h"

namespace lumora {

LUMORA_COMPONENT(Slot33_VerticalSpin);

void Slot33_VerticalSpin::CreateDefaultSymbols() {
  // The fill writes in place, so it gets a copy.
  ReelStrips strip = OwnCopy(m_Reel->GetReelStrips());
  FillPlaceholders(strip, Slot33::HALDRIMEX_Q2, Slot33::kLowSymbols, /*from=*/0,
                   PlaceholderFill::WholeEntry);
  m_Reel->SetReelStrips(strip);
  VerticalSpin::CreateDefaultSymbols();
}

}  // namespace lumora
