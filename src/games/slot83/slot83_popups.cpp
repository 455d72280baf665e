/*
 * Gives the machine's popups their bound fields, sounds and button handlers, on top of the kit's
 * announcement, result and jackpot popups. An `Init` sets up the state of one opening and passes
 * the count or the coins on to the kit's `Init`. The buttons come back through `OnClose` and
 * `OnShare`, which do nothing while the popup is locked. `OnClose` ends in `CloseFading`, and a
 * share goes through once per opening, held by a flag that `Init` clears.
 */
#include "games/slot83/slot83_popups.h"

#include <utility>

#include "app/core/constants.h"
#include "app/net/user/user.h"
#include "framework/sound/sound_manager.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {

LUMORA_COMPONENT(Slot83_FreeStartPopup);
LUMORA_COMPONENT(Slot83_FreeMorePopup);
LUMORA_COMPONENT(Slot83_BonusStartPopup);
LUMORA_COMPONENT(Slot83_FreeEndPopup);
LUMORA_COMPONENT(Slot83_JackpotPopup);

// ---- The count popups

void Slot83_CountPopup::Bind(Binder& b) {
  AnnouncementPopup::Bind(b);
  b.Field("_sfxPopup", _sfxPopup);
  b.Field("_sfxButton", _sfxButton);
  b.Handler("OnClose", &Slot83_CountPopup::OnClose);
  b.Handler("OnClickButton", &Slot83_CountPopup::OnClickButton);
}

void Slot83_CountPopup::Init(int count, float autoCloseDelay, CloseCallback onCloseCallback) {
  // `OnDeactivate` switches the count's node off, so each opening has to switch it on again.
  if (m_FreeCount) m_FreeCount->GetNode().SetActive(true);
  if (!SoundsButton()) PlaySFX(_sfxPopup);
  AnnouncementPopup::Init(/*isExtra=*/false, count, autoCloseDelay, std::move(onCloseCallback));
  if (SoundsButton()) PlaySFX(_sfxPopup);
}

void Slot83_CountPopup::OnClose() {
  // `CloseFading` tests the lock too, but only after the sound; without this line a refused press
  // would still be heard.
  if (IsLocked()) return;
  if (SoundsButton()) PlaySFX(_sfxButton);
  CloseFading();
}

void Slot83_CountPopup::OnDeactivate() {
  // The base clears the fade flag that `CloseFading` set; left standing, it would give the style
  // of a later opening a 0.3 s fade from the start.
  Slot83_Popup::OnDeactivate();
  if (m_FreeCount) m_FreeCount->GetNode().SetActive(false);
}

void Slot83_FreeMorePopup::OnCreate() {
  Slot83_CountPopup::OnCreate();
  if (m_FreeCount) m_FreeCount->GetNode().SetActive(false);
}

// ---- The run's win

void Slot83_FreeEndPopup::Bind(Binder& b) {
  ResultPopup::Bind(b);
  b.Field("_sfxPopup", _sfxPopup);
  b.Field("_sfxButton", _sfxButton);
  b.Handler("OnShare", &Slot83_FreeEndPopup::OnShare);
  b.Handler("OnClose", &Slot83_FreeEndPopup::OnClose);
}

GamePopup::Style Slot83_FreeEndPopup::GetStyle() const {
  return Opened({.onSpace = SpaceAction::Share,
                 .amountAfter = kAmountAfter,
                 .buttons = ButtonRule::ShareAndCollectWithOKForNone});
}

void Slot83_FreeEndPopup::Init(Coins winCoins, float autoCloseDelay,
                               CloseCallback onCloseCallback) {
  _isOnClickShare = false;
  ResultPopup::Init(winCoins, /*totalBet=*/0, autoCloseDelay, std::move(onCloseCallback));
}

// A win sounds as the buttons are chosen.
void Slot83_FreeEndPopup::OfferButtons(const OfferedButtons& buttons) {
  ResultPopup::OfferButtons(buttons);
  if (m_coins > 0) PlaySFX(_sfxPopup);
}

void Slot83_FreeEndPopup::OnShare() {
  // The lock is tested first, so a press on a locked popup returns before the exchange and does
  // not use up the one share.
  if (IsLocked() || std::exchange(_isOnClickShare, true)) return;
  PlaySFX(_sfxButton);
  Share();
}

void Slot83_FreeEndPopup::OnClose() {
  if (IsLocked()) return;
  PlaySFX(_sfxButton);
  CloseFading();
}

// ---- The jackpot

void Slot83_JackpotPopup::Bind(Binder& b) {
  JackpotWinPopup::Bind(b);
  b.Field("_sfxJackpotPopup", _sfxJackpotPopup);
  b.Handler("OnShare", &Slot83_JackpotPopup::OnShare);
  b.Handler("OnClose", &Slot83_JackpotPopup::OnClose);
}

GamePopup::Style Slot83_JackpotPopup::GetStyle() const {
  return Opened({.onSpace = SpaceAction::Share,
                 .amountAfter = kAmountAfter,
                 .buttons = ButtonRule::ShareAndCollect});
}

void Slot83_JackpotPopup::Init(Slot83::JackpotType type, Coins winCoins, float autoCloseDelay,
                               CloseCallback onCloseCallback) {
  _isOnClickShare = false;
  UpdateJackpot(type);
  PlaySFX(_sfxJackpotPopup);
  JackpotWinPopup::Init(winCoins, autoCloseDelay, std::move(onCloseCallback));
}

void Slot83_JackpotPopup::OnShare() {
  if (IsLocked() || std::exchange(_isOnClickShare, true)) return;
  // This popup binds no button clip of its own, so the press plays a common sound by its name.
  SoundManager::Instance().PlayFX(Constants::Sound::COMMON_CLOSE);
  Share();
}

}  // namespace lumora
