/*
 * Passes the progress of a run of free spins on to the counters, and shows their content only
 * while a run is active. The content starts hidden when a game is entered.
 */
#include "slot/app/free_spins/slot_free_spin_ui.h"

#include "app/framework/counters/number_count.h"
#include "platform/templates/binder.h"

namespace lumora {
namespace {

void Write(const Ref<NumberCount>& counter, int count) {
  if (counter) counter->SetText(std::to_string(count));
}

}  // namespace

LUMORA_COMPONENT(SlotFreeSpinUI);

void SlotFreeSpinUI::Bind(Binder& b) {
  SlotUIModule::Bind(b);
  b.Field("content", m_content);
  b.Field("currentCounter", m_currentCounter);
  b.Field("remainingCounter", m_remainingCounter);
  b.Field("totalCounter", m_totalCounter);
}

void SlotFreeSpinUI::OnInitSlotUI(SlotUI& slotUI) {
  SlotUIModule::OnInitSlotUI(slotUI);
  OnFreespinActive(false);
}

void SlotFreeSpinUI::OnFreespinActive(bool value) {
  if (m_content) m_content->SetActive(value);
}

void SlotFreeSpinUI::OnFreespinProgress(int current, int total) {
  // The members keep the numbers even where the layout has no counter for them.
  m_current = current;
  // At spin 3 of 10, 7 remain.
  m_remaining = total - current;
  m_total = total;
  Write(m_currentCounter, m_current);
  Write(m_remainingCounter, m_remaining);
  Write(m_totalCounter, m_total);
}

}  // namespace lumora
