/*
 * Lends a marked reel a staggered, straight-line wind-up, and takes it back once the spin is over.
 * The marks steer the wind-up and both delays until onSpinState picks the speed and clears them.
 * The borrowed tween values and slowdown last until onCompleteSpinState restores what Init saved.
 */
#include "games/slot46/slot46_vertical_spin.h"

#include "games/slot46/slot46.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "slot/engine/reels/reel.h"

namespace lumora {
namespace {

constexpr int kBelow = 0;  // Positions in the reel's whole list, from the bottom.
constexpr int kAbove = 2;
constexpr int kOrdinaryKinds = 6;  // The ids 1, 2, 4, 8, 16 and 32.

}  // namespace

LUMORA_COMPONENT(Slot46_VerticalSpin);

void Slot46_VerticalSpin::Bind(Binder& b) {
  VerticalSpin::Bind(b);
  b.Field("NumReels", NumReels);
  b.Handler("onSpinState", &Slot46_VerticalSpin::onSpinState);
  b.Handler("onCompleteSpinState", &Slot46_VerticalSpin::onCompleteSpinState);
}

void Slot46_VerticalSpin::Init() {
  VerticalSpin::Init();
  // Running this again between a marked wind-up and its reset would save the borrowed values as
  // the reel's own.
  _ori_readySpinCurve = m_ReadySpinCurve;
  _ori_readySpinRelativePosY = m_ReadySpinRelativePosY;
  _ori_readySpinDuration = m_ReadySpinDuration;
  _ori_slowdownSpinDuration = m_SlowdownSpinDuration;
  _ori_speed = m_SpinSpeed;
}

// The first free spin lifts the reels as the egg spin does, at the reel's own speed.
Routine Slot46_VerticalSpin::ReadyState() {
  // With both marks set, the egg spin wins.
  if (_isBonusSpin) {
    SetBonusReadyTween();
    m_SlowdownSpinDuration = kBonusSlowdownSpinDuration;
  } else if (_isFreeSpinStart) {
    SetBonusReadyTween();
  }
  co_await Inline(VerticalSpin::ReadyState());
}

float Slot46_VerticalSpin::DelayBeforeWindUp() const {
  return IsMarked() ? static_cast<float>(m_Reel->index()) * kStagger : 0;
}

// Complements the wind-up delay, so both add up to NumReels * kStagger on each reel: of nine, reel
// 3 waits 0.3 and then 0.6, 0.9 in all.
float Slot46_VerticalSpin::DelayBeforeFullSpin() const {
  return IsMarked() ? static_cast<float>(NumReels - m_Reel->index()) * kStagger : 0;
}

void Slot46_VerticalSpin::SetBonusReadyTween() {
  m_ReadySpinCurve = Curve(Ease::Linear);
  m_ReadySpinRelativePosY = kBonusReadySpinRelativePosY;
  m_ReadySpinDuration = kBonusReadySpinDuration;
}

void Slot46_VerticalSpin::onSpinState() {
  if (_isBonusSpin) {
    m_SpinSpeed = kBonusSpeed;
    // A list too short to have a place above the cell is left as it is.
    if (kAbove < m_Reel->SymbolListCount()) {
      m_Reel->SetSymbolIncludeExtraSymbols(kAbove, Slot46::BLANK_SYMBOL_INDEX);
    }
  } else {
    m_SpinSpeed = _ori_speed;
  }
  // Cleared only here, since both delays read the marks; a mark counts for one spin.
  _isBonusSpin = false;
  _isFreeSpinStart = false;
}

// After an egg or a blank, an ordinary symbol waits above the cell.
void Slot46_VerticalSpin::onCompleteSpinState() {
  resetReadyTween();
  if (kAbove < m_Reel->SymbolListCount() &&
      m_Reel->GetSymbolIncludeExtraSymbols(kBelow).ID() >= Slot46::BONUS_EGG_INDEX) {
    // A draw of 3 gives 1 << 3, the id 8.
    m_Reel->SetSymbolIncludeExtraSymbols(kAbove, 1 << Random::Range(0, kOrdinaryKinds));
  }
}

void Slot46_VerticalSpin::resetReadyTween() {
  m_ReadySpinCurve = _ori_readySpinCurve;
  m_ReadySpinRelativePosY = _ori_readySpinRelativePosY;
  m_ReadySpinDuration = _ori_readySpinDuration;
  m_SpinSpeed = _ori_speed;
  m_SlowdownSpinDuration = _ori_slowdownSpinDuration;
}

}  // namespace lumora
