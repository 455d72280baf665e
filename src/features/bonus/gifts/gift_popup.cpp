/*
 * Runs the course that the gift popups share: a press locks the button and starts the subclass's
 * routine, which collects and closes. `ClaimAndClose` is the routine for gifts claimed from the
 * inbox.
 */
#include "features/bonus/gifts/gift_popup.h"

#include "account/common/inbox_claim.h"
#include "app/core/constants.h"
#include "framework/sound/sound_manager.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"

namespace lumora {

void GiftPopup::Bind(Binder& b) {
  FeaturePopup::Bind(b);
  b.Field("_collectButton", _collectButton);
}

void GiftPopup::OnCreate() {
  FeaturePopup::OnCreate();
  _collectButton->onClick.Subscribe(this, &GiftPopup::OnCollect);
}

void GiftPopup::OpenAction() {
  FeaturePopup::OpenAction();
  // Undoes the lock that the press of an earlier showing has left.
  _collectButton->SetInteractable(true);
}

void GiftPopup::OnCollect() {
  // Locked before the routine starts, so that a second press cannot begin a second claim.
  _collectButton->SetInteractable(false);
  StartRoutine(CollectCoroutine());
}

Routine GiftPopup::ClaimAndClose(int inboxID, Closing closing) {
  // One that closes at once sounds at the press, and the other when its claim has succeeded.
  const bool waits = closing == Closing::AtLanding;
  if (!waits) SoundManager::Instance().PlayFX(Constants::Sound::COMMON_COLLECT);
  const InboxClaim claim = co_await CollectInboxEntry(inboxID, _collectButton->GetNode(),
                                                      {.alert = kErrorAlert, .playsSound = waits});
  if (waits) co_await claim.flight;
  // Reached without a test of the claim's outcome, so a failed claim does not hold the popup open.
  Close();
}

}  // namespace lumora
