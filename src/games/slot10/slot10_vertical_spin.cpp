/*
 * Sets the symbol states of a landed reel and performs its two backward rolls. Each roll jumps the
 * strip to a new place and then moves the symbols through RollBack, with a duration and curve from
 * the bound fields. The overrun roll runs only while m_OverSpin is set and clears it, while the
 * free-spin roll first writes the rewind symbol into the strip.
 */
#include "games/slot10/slot10_vertical_spin.h"

#include "platform/templates/binder.h"
#include "slot/engine/reels/reel.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr float kPauseBeforeWildRewind = 0.5f;
constexpr float kPauseAfterWildRewind = 0.3f;
constexpr int kFreespinRewindRows = 3;

}  // namespace

LUMORA_COMPONENT(Slot10_VerticalSpin);

void Slot10_VerticalSpin::Bind(Binder& b) {
  HoldOrOverrunSpin::Bind(b);
  b.Field("m_WildRewindDuration", m_WildRewindDuration);
  b.Field("m_WildRewindCurve", m_WildRewindCurve);
  b.Field("WildRewindSFX", WildRewindSFX);
  b.Field("m_rewindDelay", m_rewindDelay);
  b.Field("m_RewindSymbolID", m_RewindSymbolID);
  b.Field("m_FreespinRewindDuration", m_FreespinRewindDuration);
  b.Field("m_FreespinRewindCurve", m_FreespinRewindCurve);
}

// Every visible row is active here, and sticky symbols are looked up by list position.
void Slot10_VerticalSpin::ShowLandedSymbols() {
  for (int position = 0; position < m_Reel->SymbolListCount(); ++position) {
    // Positions also count the extra symbols outside the window. With one extra and three active
    // symbols, position 0 is row -1 and hidden, and positions 1 to 3 are rows 0 to 2.
    const int row = position - m_Reel->extraSymbolCount();
    const bool isVisible = row >= 0 && row < m_Reel->activeSymbolCount();
    if (isVisible && m_Reel->IsStickySymbol(position)) continue;
    m_Reel->GetSymbolIncludeExtraSymbols(position).SetState(isVisible ? SymbolState::APPEAR
                                                                      : SymbolState::NOT_APPEAR);
  }
}

Routine Slot10_VerticalSpin::RewindOverSpinReel() {
  if (!m_OverSpin) co_return;
  co_await Seconds(kPauseBeforeWildRewind);
  PlaySFX(WildRewindSFX);
  m_Reel->JumpReelStrips(m_Reel->extraSymbolCount() + 1);
  co_await RollBack(OverSpinRows(), m_WildRewindDuration, m_WildRewindCurve);
  m_Reel->SetAllSymbolsState(SymbolState::NORMAL);
  // Cleared once the roll is done, so a second call returns at once, without pause or sound.
  m_OverSpin = false;
  co_await Seconds(kPauseAfterWildRewind);
}

// What lies below the window is the end of the strip, of which one symbol is on the reel already.
Routine Slot10_VerticalSpin::RewindFreespinReel() {
  m_Reel->SetSymbolIncludeExtraSymbols(0, m_RewindSymbolID);
  ReelStrips strip = m_Reel->GetReelStrips();
  // The last three entries change their symbol but keep their value. In a strip of 30 these are 27
  // to 29, and the jump below goes to 26, the entry just before them.
  for (int index = strip.length() - kFreespinRewindRows; index < strip.length(); ++index) {
    strip.SetInfo(index, {m_RewindSymbolID, m_RewindSymbolID, strip.GetInfo(index).value});
  }
  m_Reel->JumpReelStrips(strip.length() - kFreespinRewindRows - 1);
  co_await RollBack(kFreespinRewindRows, m_FreespinRewindDuration, m_FreespinRewindCurve);
}

Routine Slot10_VerticalSpin::RollBack(int rows, float duration, Curve curve) {
  return MoveSymbolsRelativeCoroutine(SymbolLength() * static_cast<float>(rows), duration,
                                      std::move(curve));
}

}  // namespace lumora
