/*
 * Decides whether the broadcast bar is locked, and starts its two panels once the player's level
 * suffices. OnInitSlotUI starts or locks it at once; after that NormalIdleState looks at the level
 * again, and on an unlock opens a popup that is handed StartBroadCast as its callback. Until
 * OnExit, a resolution listener hides the lock on a narrow screen and tells the panels of it.
 */
#include "account/broadcast/broadcast_ui.h"

#include <fmt/format.h>

#include "account/broadcast/broadcast_ui_congrat.h"
#include "account/broadcast/broadcast_ui_win.h"
#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "app/core/popups/lm_popup_manager.h"
#include "app/net/user/user.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

int UnlockLevel() { return Lumora::Instance().Model->BroadCastUnlock; }

bool HasReachedLevel() { return User::Me().LevelInfo.Level >= UnlockLevel(); }

}  // namespace

LUMORA_COMPONENT(BroadCastUI);

void BroadCastUI::Bind(Binder& b) {
  SlotUIModule::Bind(b);
  b.Field("_lockIcon", _lockIcon);
  b.Field("_broadcastWin", _broadcastWin);
  b.Field("_broadcastCongrat", _broadcastCongrat);
  b.Field("_unlockLevel", _unlockLevel);
}

void BroadCastUI::OnInitSlotUI(SlotUI& slotUI) {
  SlotUIModule::OnInitSlotUI(slotUI);
  _unlockLevel->SetText(fmt::format("Lv{} UNLOCK", UnlockLevel()));
  if (HasReachedLevel()) {
    StartBroadCast();
  } else {
    Lock();
  }
  Lumora::Instance().Resolution->AddListener({this, &BroadCastUI::HandleResolutionListener}, true);
}

void BroadCastUI::NormalIdleState() {
  if (!_locked || !HasReachedLevel()) return;
  // Clearing the lock before the popup opens keeps the next idle state from opening it a second
  // time.
  Unlock();
  Lumora::Instance().Popup->OpenBroadcast({this, &BroadCastUI::StartBroadCast});
}

void BroadCastUI::OnExit() { Lumora::Instance().Resolution->RemoveListener(this); }

void BroadCastUI::Lock() {
  _locked = true;
  _lockIcon->SetActive(true);
}

void BroadCastUI::Unlock() {
  _locked = false;
  _lockIcon->SetActive(false);
}

void BroadCastUI::StartBroadCast() {
  Unlock();
  // The congratulation panel is made ready first, since the win panel is then handed it.
  _broadcastCongrat->Ready();
  _broadcastWin->Ready(*_broadcastCongrat);
}

// The panels are told while locked too: the screen's shape need not change again after the unlock.
void BroadCastUI::HandleResolutionListener(ScreenResolution resolution, float /*ratio*/) {
  // The comparison leans on the enum's order: RESOLUTION_4_3 and the values below it count as
  // narrow.
  const bool isNarrow = resolution <= ScreenResolution::RESOLUTION_4_3;
  _lockIcon->SetActive(_locked && !isNarrow);
  _broadcastWin->ShortResolution = isNarrow;
  _broadcastCongrat->ShortResolution = isNarrow;
}

}  // namespace lumora
