/*
 * Switches the message board between game over, good luck, a line's pay and the free spins left,
 * one at a time. The setters that carry a number write its text before they switch, and all go
 * through Show, so the latest call decides what is seen. The board starts on good luck.
 */
#include "games/slot34/slot34_top_display.h"

#include <fmt/format.h>

#include "platform/templates/binder.h"
#include "platform/ui/text.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/popups/result_rules.h"

namespace lumora {
namespace {

// The line pays are short from ten thousand on.
constexpr Coins kLinePayCheckDiv = 10;

}  // namespace

LUMORA_COMPONENT(Slot34_TopDisplay);

void Slot34_TopDisplay::Bind(Binder& b) {
  JackpotHUD::Bind(b);
  b.Field("m_UI_GameOver", m_UI_GameOver);
  b.Field("m_UI_GoodLuck", m_UI_GoodLuck);
  b.Field("m_UI_LinePays", m_UI_LinePays);
  b.Field("m_UI_LinePays_Text", m_UI_LinePays_Text);
  b.Field("m_UI_FreeSpin", m_UI_FreeSpin);
  b.Field("m_UI_FreeSpin_Count", m_UI_FreeSpin_Count);
}

void Slot34_TopDisplay::OnInitSlotUI(SlotUI& slotUI) {
  JackpotHUD::OnInitSlotUI(slotUI);
  SetSpin();
  if (m_UI_LinePays_Text) m_UI_LinePays_Text->SetText("");
  if (m_UI_FreeSpin_Count) m_UI_FreeSpin_Count->SetText("");
}

// The message picks its place in this list, so the list must keep the order of Message's values.
void Slot34_TopDisplay::Show(Message message) {
  ShowOnly({m_UI_GameOver, m_UI_GoodLuck, m_UI_LinePays, m_UI_FreeSpin}, message);
}

void Slot34_TopDisplay::SetSpin() { Show(kGoodLuck); }

void Slot34_TopDisplay::SetIdle() { Show(kGameOver); }

void Slot34_TopDisplay::SetLinePay(int line, Coins pay) {
  if (m_UI_LinePays_Text) {
    m_UI_LinePays_Text->SetText(
        fmt::format("LINE {0} PAY {1}", line, ToUnitD(pay, kLinePayCheckDiv)));
  }
  Show(kLinePays);
}

void Slot34_TopDisplay::SetFreeSpin(int count) {
  if (m_UI_FreeSpin_Count) m_UI_FreeSpin_Count->SetText(std::to_string(count));
  Show(kFreeSpin);
}

std::string Slot34_TopDisplay::ToUnitD(Coins val, Coins checkDiv) {
  return WholeUnitText(val, checkDiv, UnitBound::Above);
}

}  // namespace lumora
