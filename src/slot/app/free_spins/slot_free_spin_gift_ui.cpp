/*
 * Plays a gifted free game by itself and closes it. The remaining count arrives through a
 * subscription to the slot info, while OnStateChange drives the rest: the first idle state of a
 * running gift starts auto spin after a short delay, and an idle state after the game is marked as
 * ended runs EndGift. Both paths read m_slotInfo, which OnInitSlotUI sets first.
 */
#include "slot/app/free_spins/slot_free_spin_gift_ui.h"

#include "app/core/lumora.h"
#include "app/core/model/slot_info.h"
#include "app/core/popups/lm_popup_manager.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "slot/app/controls/slot_auto_button_ui.h"
#include "slot/app/controls/slot_bet_ui.h"
#include "slot/app/screen/slot_ui.h"
#include "slot/engine/machine/slot_machine.h"

namespace lumora {
namespace {

constexpr float kAutoStartSeconds = 2;

}  // namespace

LUMORA_COMPONENT(SlotFreeSpinGiftUI);

void SlotFreeSpinGiftUI::Bind(Binder& b) {
  SlotUIModule::Bind(b);
  b.Field("content", m_content);
  b.Field("countText", m_countText);
}

void SlotFreeSpinGiftUI::OnInitSlotUI(SlotUI& slotUI) {
  SlotUIModule::OnInitSlotUI(slotUI);
  m_slotInfo = Lumora::Instance().CurrentSlotInfo;
  m_remainSubscription =
      m_slotInfo->FreegameRemain.SubscribeDistinct(this, &SlotFreeSpinGiftUI::ShowRemaining);
}

// The module stays in the scene for the next game.
void SlotFreeSpinGiftUI::OnExit() {
  m_remainSubscription.Cancel();
  m_autoStart.Stop();
  // Without this reset, a gift in the next game would not start by itself.
  m_hasAutoStarted = false;
}

void SlotFreeSpinGiftUI::ShowRemaining(int remaining) {
  // The count reaches 0 just before the game is marked as ended.
  const bool running = remaining > 0 && m_slotInfo->FreegameTotal > 0 && !m_slotInfo->IsFreegameEnd;
  ShowContent(running);
  if (running) m_countText->SetText(std::to_string(remaining));
}

void SlotFreeSpinGiftUI::ShowContent(bool shown) {
  if (m_content) m_content->SetActive(shown);
}

void SlotFreeSpinGiftUI::OnStateChange(SlotState current, SlotState last) {
  SlotUIModule::OnStateChange(current, last);
  if (current != SlotState::IdleState || !m_slotInfo->IsFreegame) return;
  if (m_slotInfo->IsFreegameEnd) {
    // An unfinished run puts the end off until a later idle state.
    if (!slot->model->HasUnfinishedRun()) EndGift();
  } else if (!std::exchange(m_hasAutoStarted, true)) {
    // The flag is set in the same step that tests it, so the idle states between later spins do
    // not start this again.
    m_autoStart = StartRoutine(StartAutoSpin());
  }
}

Routine SlotFreeSpinGiftUI::StartAutoSpin() {
  co_await Seconds(kAutoStartSeconds);
  if (ui->autoButton) {
    Toggle& toggle = *ui->autoButton->AutoButtonToggle;
    toggle.SetOn(true);
    // Locked until EndGift, so that the player cannot switch auto spin off during the gift.
    toggle.SetInteractable(false);
  } else {
    slot->model->autoSpinCnt.Set(SlotAutoButtonUI::kAutoSpins);
  }
  slot->model->activateAutoSpin.Set(true);
}

void SlotFreeSpinGiftUI::EndGift() {
  // A start that is still to come would spin on the player's own coins.
  m_autoStart.Stop();
  // With this cleared, later idle states return early in OnStateChange, so the result popup opens
  // once for each gift.
  m_slotInfo->IsFreegame = false;
  slot->model->activateAutoSpin.Set(false);
  if (ui->autoButton) ui->autoButton->AutoButtonToggle->SetInteractable(true);
  if (ui->betUI) ui->betUI->UpdateButtonState();
  Lumora::Instance().Popup->OpenSlotFreeResultPopup(m_slotInfo->FreegameCoin);
  ShowContent(false);
}

}  // namespace lumora
