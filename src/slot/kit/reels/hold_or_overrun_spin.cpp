/*
 * Adds two one-time requests to a vertical spin, each a flag: one skips the next spin's movement,
 * the other moves the stop target further along the strip.
 */
#include "slot/kit/reels/hold_or_overrun_spin.h"

#include <utility>

#include "slot/engine/reels/reel.h"

namespace lumora {

void HoldOrOverrunSpin::Init() {
  VerticalSpin::Init();
  m_StickReel = false;
  m_OverSpin = false;
}

void HoldOrOverrunSpin::StartSpin() {
  // Only an idle reel drops the request; a repeated start during a spin keeps it.
  if (!isSpin()) m_OverSpin = false;
  VerticalSpin::StartSpin();
}

void HoldOrOverrunSpin::SetSpinOverOnce() {
  if (isSpin()) m_OverSpin = true;
}

Routine HoldOrOverrunSpin::ReadyState() {
  // Reading the flag also clears it, so the hold lasts one spin.
  if (!std::exchange(m_StickReel, false)) {
    co_await Inline(VerticalSpin::ReadyState());
    co_return;
  }
  onReady.Raise();
  m_OverSpin = false;  // A prompt answer may have asked for it, but there will be nothing to undo.
  m_SpinState = SpinState::IdleState;
}

int HoldOrOverrunSpin::OverSpinRows() const { return m_Reel->activeSymbolCount() - 1; }

// With 4 active symbols, an overrun adds 3 to the index.
int HoldOrOverrunSpin::TargetStripIndex() const {
  return VerticalSpin::TargetStripIndex() + (m_OverSpin ? OverSpinRows() : 0);
}

}  // namespace lumora
