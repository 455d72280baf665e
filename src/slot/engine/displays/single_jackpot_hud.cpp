/*
 * Finds the machine's model once, on activation or when the machine enters, and then follows its
 * progressive amounts.
 */
#include "slot/engine/displays/single_jackpot_hud.h"

#include "framework/counting/animated_number.h"
#include "platform/templates/binder.h"
#include "slot/engine/machine/base_slot_machine.h"

namespace lumora {

LUMORA_COMPONENT(SingleJackpotHUD);

void SingleJackpotHUD::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("m_JackpotText", m_JackpotText);
  b.Handler("OnSlotMachineEnter", &SingleJackpotHUD::Init);
}

void SingleJackpotHUD::OnActivate() {
  if (m_SlotModel) {
    // Catches up with the current amount on a later activation, without counting up to it.
    ShowAmount(/*animated=*/false);
  } else {
    Init();
  }
}

void SingleJackpotHUD::Init() {
  const Ref<BaseSlotMachine> machine = GetNode().GetInParents<BaseSlotMachine>();
  if (m_SlotModel || !machine || !machine->model) return;
  m_SlotModel = machine->model;
  // Set before subscribing, because the callback reads it.
  m_IsFirst = true;
  m_SlotModel->progs.SubscribeDistinct(this, [this] { ShowAmount(/*animated=*/!m_IsFirst); });
}

void SingleJackpotHUD::ShowAmount(bool animated) {
  const Progs& progs = m_SlotModel->progs.Get();
  // An empty list leaves `m_IsFirst` set, so the first real amount still appears without
  // animation, however late it comes.
  if (progs.empty()) return;
  m_JackpotText->SetNumber(static_cast<int64_t>(progs[0]), animated);
  m_IsFirst = false;
}

}  // namespace lumora
