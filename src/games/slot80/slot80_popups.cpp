/*
 * Fills, opens and closes the free-spin start, free-spin result and jackpot popups on top of the
 * kit's popup classes. Both win popups go through ShowWin, which sets up the base, hides the
 * amount and starts a routine that reveals it and counts it up after a delay. The amount reaches
 * that routine through _winCoins. Closing plays the button sound before the base class closes, and
 * deactivation blanks the amount again.
 */
#include "games/slot80/slot80_popups.h"

#include <algorithm>
#include <string>

#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {

LUMORA_COMPONENT(Slot80_SpriteNumberCount);
LUMORA_COMPONENT(Slot80_FreeStartPopup);
LUMORA_COMPONENT(Slot80_FreeEndPopup);
LUMORA_COMPONENT(Slot80_JackpotPopup);

// ---- The start

void Slot80_FreeStartPopup::Bind(Binder& b) {
  AnnouncementPopup::Bind(b);
  b.Field("_countText", _countText);
  b.Field("_sfxFreeStartPopup", _sfxFreeStartPopup);
  b.Field("_sfxButton", _sfxButton);
  b.Handler("OnClickButton", [this] { Close(); });
}

void Slot80_FreeStartPopup::OnCreate() {
  AnnouncementPopup::OnCreate();
  if (_countText) {
    _countText->SetText("");
    _countText->GetNode().SetActive(false);
  }
}

void Slot80_FreeStartPopup::Init(int /*count*/, float autoCloseDelay,
                                 CloseCallback onCloseCallback) {
  // The count is dropped, since the text stays hidden; the base is set up before the opening sound
  // plays.
  AnnouncementPopup::Init(/*isExtra=*/false, autoCloseDelay, std::move(onCloseCallback));
  PlaySFX(_sfxFreeStartPopup);
}

void Slot80_FreeStartPopup::Close() {
  PlaySFX(_sfxButton);
  AnnouncementPopup::Close();
}

// ---- The win popups

void Slot80_WinPopup::Bind(Binder& b) {
  ResultPopup::Bind(b);
  b.Field("_winCoinText", _winCoinText);
  b.Field("_sfxButton", _sfxButton);
}

void Slot80_WinPopup::ShowWin(Coins winCoin, Coins totalBet, float autoCloseDelay,
                              CloseCallback onClose, float countAfter) {
  ResultPopup::Init(winCoin, totalBet, autoCloseDelay, std::move(onClose));
  if (_winCoinText) {
    _winCoinText->SetNumber(0, 0.0f);
    _winCoinText->SetText("");
    _winCoinText->GetNode().SetActive(false);
  }
  // Must be stored before the routine starts, which reads the member and takes no amount of its
  // own.
  _winCoins = winCoin;
  StartRoutine(OpenActionCoroutine(countAfter));
}

Routine Slot80_WinPopup::OpenActionCoroutine(float countAfter) {
  if (countAfter > 0) co_await Seconds(countAfter);
  // A win of zero leaves the text hidden, as ShowWin and OnDeactivate put it.
  if (!_winCoinText || _winCoins == 0) co_return;
  _winCoinText->GetNode().SetActive(true);
  _winCoinText->SetNumber(_winCoins, true);
}

void Slot80_WinPopup::Close() {
  PlaySFX(_sfxButton);
  ResultPopup::Close();
}

void Slot80_WinPopup::OnDeactivate() {
  // Cleared here too, so that a popup shown again does not begin with the amount of its last win.
  if (_winCoinText) {
    _winCoinText->SetText("");
    _winCoinText->GetNode().SetActive(false);
  }
  ResultPopup::OnDeactivate();
}

void Slot80_FreeEndPopup::Bind(Binder& b) {
  Slot80_WinPopup::Bind(b);
  b.Field("_sfxFreeCongPopup", _sfxFreeCongPopup);
  b.Field("_sfxFreeTotalPopup", _sfxFreeTotalPopup);
}

void Slot80_FreeEndPopup::Init(Coins winCoin, Coins totalBet, float autoCloseDelay,
                               CloseCallback onCloseCallback, bool /*isOk*/) {
  ShowWin(winCoin, totalBet, autoCloseDelay, std::move(onCloseCallback), 0);
  // A total under the bet has its own sound: at a bet of 1,000, a win of 999 plays
  // _sfxFreeCongPopup and one of 1,000 plays _sfxFreeTotalPopup.
  PlaySFX(winCoin < totalBet ? _sfxFreeCongPopup : _sfxFreeTotalPopup);
}

void Slot80_JackpotPopup::Bind(Binder& b) {
  Slot80_WinPopup::Bind(b);
  b.Field("_skelJackpotCount", _skelJackpotCount);
  b.Field("_sfxJackpotPopup", _sfxJackpotPopup);
}

void Slot80_JackpotPopup::Init(int bucksCount, Coins winCoin, Coins totalBet, float autoCloseDelay,
                               CloseCallback onCloseCallback, bool /*isOk*/) {
  constexpr int kMostBucks = 12;
  // Larger counts share the last skin: 15 bucks show "Jackpot_12".
  const int n = std::min(bucksCount, kMostBucks);
  if (_skelJackpotCount) {
    _skelJackpotCount->SetSkin("Jackpot_" + std::to_string(n));
    _skelJackpotCount->SetToSetupPose();
  }
  ShowWin(winCoin, totalBet, autoCloseDelay, std::move(onCloseCallback), kCountAfter);
  PlaySFX(_sfxJackpotPopup);
}

}  // namespace lumora
