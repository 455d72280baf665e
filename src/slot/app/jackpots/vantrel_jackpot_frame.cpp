/*
 * Follows one symbol through its events: a change of value picks and shows a frame, and a change
 * of state masks that frame or replaces it with a raised sorting order. m_jackpot is the chosen
 * frame and counts only while frameOn is set.
 */
#include "slot/app/jackpots/vantrel_jackpot_frame.h"

#include "platform/render/sprite.h"
#include "platform/templates/binder.h"
#include "slot/engine/symbols/symbol.h"

namespace lumora {
namespace {

constexpr int kGrandValue = 1;
constexpr int kMajorValue = 4;
constexpr int kMinorValue = 8;

bool StaysOnReel(SymbolState state) {
  using enum SymbolState;
  return state == NORMAL || state == HIT || state == NO_HIT || state == SPIN || state == SPIN_STOP;
}

}  // namespace

LUMORA_COMPONENT(VantrelJackpotFrame);

void VantrelJackpotFrame::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("normalTarget", normalTarget);
  b.Field("order", order);
  b.Field("m_Grand", m_Grand);
  b.Field("m_Major", m_Major);
  b.Field("m_Minor", m_Minor);
  b.Field("jackpotWinState", jackpotWinState);
}

void VantrelJackpotFrame::OnCreate() {
  m_Symbol = GetNode().Get<Symbol>();
  m_Symbol->OnChageState.Subscribe(this, &VantrelJackpotFrame::OnStateChanged);
  m_Symbol->OnChangeValue.Subscribe(this, &VantrelJackpotFrame::OnValueChanged);
  if (normalTarget) m_oldOrder = normalTarget->sortingOrder;
  ClearFrame();
}

void VantrelJackpotFrame::ClearFrame() {
  for (const Ref<Sprite>& frame : {m_Grand, m_Major, m_Minor}) {
    if (frame) frame->SetNodeActive(false);
  }
  m_jackpot = m_Grand;
  frameOn = false;
}

void VantrelJackpotFrame::OnValueChanged(int value) {
  // Other values return before ClearFrame, so a frame stays until another jackpot value or a
  // deactivation.
  if (value != kGrandValue && value != kMajorValue && value != kMinorValue) return;
  ClearFrame();
  m_jackpot = value == kGrandValue ? m_Grand : value == kMajorValue ? m_Major : m_Minor;
  frameOn = true;
  m_jackpot->SetNodeActive(true);
}

void VantrelJackpotFrame::OnStateChanged(SymbolParam param) {
  const SymbolState oldState = std::exchange(m_oldState, param.state);
  // Comes before the test of frameOn, since the frame may have been cleared while the symbol was
  // raised.
  if (oldState == jackpotWinState && normalTarget) normalTarget->sortingOrder = m_oldOrder;
  if (!frameOn) return;

  if (StaysOnReel(param.state)) {
    m_jackpot->masked = true;
  } else if (param.state == jackpotWinState && normalTarget) {
    // An order of 2 is saved and raised to the default 4. If the won state is reported twice, the
    // restore above runs first, so the raised order is not saved as the old one.
    m_oldOrder = std::exchange(normalTarget->sortingOrder, order);
    m_jackpot->SetNodeActive(false);
  }
}

}  // namespace lumora
