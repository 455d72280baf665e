#include "slot/kit/displays/jackpot_hud.h"

#include "platform/templates/binder.h"
#include "slot/engine/machine/slot_machine.h"

namespace lumora {

LUMORA_COMPONENT(JackpotHUD);

void JackpotHUD::Bind(Binder& b) {
  SlotUIModule::Bind(b);
  b.Field("m_JackpotTxtArray", m_JackpotTxtArray);
}

void JackpotHUD::OnInitSlotUI(SlotUI& slotUI) {
  SlotUIModule::OnInitSlotUI(slotUI);
  slot->model->progs.SubscribeDistinct(this, &JackpotHUD::OnProgs);
}

void JackpotHUD::OnProgs(const Progs& progs) {
  if (!progs) return;
  const bool isFirst = std::exchange(m_IsFirst, false);
  for (int tier = 0; tier < std::ssize(m_JackpotTxtArray) && progs.Has(tier); ++tier) {
    ShowAmount(tier, progs[tier], isFirst);
  }
}

void JackpotHUD::ShowAmount(int tier, Coins amount, bool isFirst) {
  m_JackpotTxtArray[tier]->SetNumber(static_cast<int64_t>(amount), !isFirst);
}

}  // namespace lumora
