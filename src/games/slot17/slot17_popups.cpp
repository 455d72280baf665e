/*
 * Gives the nine-reel machine's popups their game-specific behaviour on top of shared popup bases,
 * which take the amount, the delay and the callback. The progressive and result popups record
 * their own state before calling the base Init, while the free-spin start popup calls the base
 * first and then fades its backdrop. Closing the start popup by its button goes through a short
 * routine that ends in the same Close.
 */
#include "games/slot17/slot17_popups.h"

#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "slot/kit/displays/showing.h"

namespace lumora {
namespace {

constexpr float kBackdropFadeSeconds = 2;
constexpr float kCloseAfterPress = 0.1f;
constexpr int kLeastBucks = 5;
constexpr int kMostBucks = 9;

// Inactive children are included, so a button hidden at this moment does not come back pressable.
// A null node is ignored.
void SetInteractable(const Ref<Node>& node, bool interactable) {
  if (!node) return;
  for (const Ref<Button>& button : node->GetAllInChildren<Button>(Inactive::Include)) {
    button->SetInteractable(interactable);
  }
}

}  // namespace

LUMORA_COMPONENT(Slot17_FreespinsPopup);
LUMORA_COMPONENT(Slot17_RetriggerPopup);
LUMORA_COMPONENT(Slot17_JackpotPopup);
LUMORA_COMPONENT(Slot17_FreespinResultPopup);
LUMORA_COMPONENT(Slot17_JackpotHUD);

// ---- The start of free spins

void Slot17_FreespinsPopup::Bind(Binder& b) {
  AnnouncementPopup::Bind(b);
  b.Handler("OnPressedButton", &Slot17_FreespinsPopup::OnPressedButton);
}

void Slot17_FreespinsPopup::Init(int spins, float autoCloseDelay, CloseCallback onCloseCallback) {
  AnnouncementPopup::Init(/*isExtra=*/false, spins, autoCloseDelay, std::move(onCloseCallback));
  // A fade left over from an earlier showing is killed first, so two tweens never drive the same
  // alpha.
  if (const Ref<Image> backdrop = GetNode().Get<Image>()) {
    KillTweens(backdrop);
    FadeTo(backdrop, 0, kBackdropFadeSeconds).Ease(Ease::Linear);
  }
}

void Slot17_FreespinsPopup::OnPressedButton() {
  // Presses are ignored while the popup is locked or the button is not on offer.
  if (IsLocked() || !IsOffered(m_StartButton)) return;
  SetInteractable(m_StartButton, false);
  // The auto-close timer must stop before the short wait begins, or it could run out during that
  // wait and close the popup a second time.
  StopRoutine(kAutoCloseRoutine);
  StartRoutine(CloseShortly());
}

Routine Slot17_FreespinsPopup::CloseShortly() {
  co_await Seconds(kCloseAfterPress);
  Close();
}

void Slot17_FreespinsPopup::Close() {
  // Repeated here for closes that did not begin with a press.
  SetInteractable(m_StartButton, false);
  AnnouncementPopup::Close();
}

// ---- The progressive

void Slot17_JackpotPopup::Bind(Binder& b) {
  JackpotWinPopup::Bind(b);
  b.Field("buck5", buck5);
  b.Field("buck6", buck6);
  b.Field("buck7", buck7);
  b.Field("buck8", buck8);
  b.Field("buck9", buck9);
  b.Field("grand", grand);
  b.Field("corventa", corventa);
}

void Slot17_JackpotPopup::Init(int bucks, Coins prize, float autoCloseDelay,
                               CloseCallback onCloseCallback) {
  // Seven bucks pick counts[7 - 5], which is buck7, together with corventa; nine pick buck9 with
  // grand. A count outside five to nine shows no art, but the prize still goes to the base.
  m_bucksCnt = bucks;
  const std::vector<Ref<Node>> counts = {buck5, buck6, buck7, buck8, buck9};
  // Called here as a plain reset: art from an earlier showing would otherwise stay beside the new
  // count.
  OnClosing();
  if (bucks >= kLeastBucks && bucks <= kMostBucks) {
    ShowNodes({bucks == kMostBucks ? grand : corventa, counts[bucks - kLeastBucks]});
  }
  JackpotWinPopup::Init(prize, autoCloseDelay, std::move(onCloseCallback));
}

void Slot17_JackpotPopup::OnClosing() {
  HideNodes({corventa, grand, buck5, buck6, buck7, buck8, buck9});
}

// ---- The run's win

void Slot17_FreespinResultPopup::Init(Coins coins, ResultButtons popupType, float autoCloseDelay,
                                      CloseCallback onCloseCallback) {
  m_nPopupType = static_cast<int>(popupType);
  ResultPopup::Init(coins, popupType, autoCloseDelay, std::move(onCloseCallback));
}

}  // namespace lumora
