/*
 * Shows the popups of a free spin run: the spins won, the spins added and the run's win. The first
 * two share one implementation, in which IsExtraForm chooses what differs; the last shows its
 * amount from a delayed routine. Bind connects the template's parts, Init fills them for one
 * opening, and OnDeactivate hides the digits again so that the next opening does not start with
 * old ones.
 */
#include "games/slot85/slot85_popups.h"

#include "framework/sound/sound_manager.h"
#include "games/slot85/slot85_displays.h"
#include "platform/templates/binder.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {

LUMORA_COMPONENT(Slot85_FreespinIntro);
LUMORA_COMPONENT(Slot85_FreespinMore);
LUMORA_COMPONENT(Slot85_FreespinResult);

// ---- The spins won and added

void Slot85_FreespinIntro::Bind(Binder& b) {
  AnnouncementPopup::Bind(b);
  b.Field("_text", _text);
  b.Field("_sfxFreeStart", _sfxFreeStart);
  // Both field names fill the same member, because Init plays one opening sound whichever form is
  // shown.
  b.Field("_sfxFreeMore", _sfxFreeStart);
  b.Field("_sfxButtonClick", _sfxButtonClick);
  b.Handler("OnClickButton", &Slot85_FreespinIntro::OnClickButton);
}

void Slot85_FreespinIntro::Init(int count, float autoCloseDelay, CloseCallback onCloseCallback) {
  AnnouncementPopup::Init(IsExtraForm(), autoCloseDelay, std::move(onCloseCallback));
  // The spins added keep the OK of their template too.
  if (IsExtraForm() && m_StartButton) {
    OfferButton(m_StartButton, true);
    ShowButtons();
    SetButtonUsable(m_StartButton, true);
  }
  EnableSpace();
  if (_text) {
    _text->GetNode().SetActive(true);
    // A negative count is shown as 0.
    _text->SetNumber(static_cast<Coins>(std::max(count, 0)), 0);
  }
  PlaySFX(_sfxFreeStart);
}

void Slot85_FreespinIntro::OnClickButton() {
  PlaySFX(_sfxButtonClick);
  Close();
}

void Slot85_FreespinIntro::OnDeactivate() {
  AnnouncementPopup::OnDeactivate();
  if (_text) _text->GetNode().SetActive(false);
  // The start popup cuts its click short; the extra one lets it ring out.
  if (!IsExtraForm()) SoundManager::Instance().StopFX(_sfxButtonClick.id);
}

// ---- The run's win

void Slot85_FreespinResult::Bind(Binder& b) {
  ResultPopup::Bind(b);
  b.Field("_winCoinText", _winCoinText);
  b.Field("_sfxFreeStart", _sfxFreeStart);
  b.Field("_sfxButtonClick", _sfxButtonClick);
  b.Handler("OnShare", &Slot85_FreespinResult::OnShare);
  b.Handler("OnClose", &Slot85_FreespinResult::OnClose);
}

void Slot85_FreespinResult::Init(Coins winCoin, Coins totalBet, float autoCloseDelay,
                                 CloseCallback onCloseCallback, bool /*isOk*/) {
  _isOnClickShare = false;
  // Kept in a member because CountUp reads it only after its delay, when Init has long returned.
  _winCoins = winCoin;
  if (_winCoinText) {
    // Emptied and hidden until CountUp shows it, so no amount stands there during the delay.
    _winCoinText->SetNumber(0, 0);
    _winCoinText->SetText("");
    _winCoinText->GetNode().SetActive(false);
  }
  ResultPopup::Init(winCoin, totalBet, autoCloseDelay, std::move(onCloseCallback));
  EnableSpace();
  if (_winCoins != 0) PlaySFX(_sfxFreeStart);
  StartRoutine(CountUp());
}

// Also a win of 0 is counted, to its 0.
Routine Slot85_FreespinResult::CountUp() {
  co_await Seconds(kCountAfter);
  if (!_winCoinText) co_return;
  _winCoinText->GetNode().SetActive(true);
  _winCoinText->SetNumber(_winCoins, true);
}

void Slot85_FreespinResult::OnShare() {
  // Only the first call of an opening gets through: exchange returns the old flag and leaves it
  // true until the next Init.
  if (std::exchange(_isOnClickShare, true)) return;
  PlaySFX(_sfxButtonClick);
  Share();
}

void Slot85_FreespinResult::OnClose() {
  PlaySFX(_sfxButtonClick);
  Close();
}

void Slot85_FreespinResult::OnDeactivate() {
  ResultPopup::OnDeactivate();
  if (!_winCoinText) return;
  _winCoinText->SetText("");
  _winCoinText->GetNode().SetActive(false);
}

}  // namespace lumora
