/*
 * Gives the game's popups one timed entrance and turns their buttons and Space into closing or
 * sharing. Each constructor picks the animation names. WithEntrance adds the shared timing to
 * whatever settings a popup's GetStyle passes in, and Opening starts the sound that EntranceSound
 * picks. The result and jackpot popups set their type or skin first and then hand the amounts to
 * ResultPopup::Init.
 */
#include "games/slot76/slot76_popups.h"

#include "games/slot76/slot76.h"
#include "platform/templates/binder.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {

template <class Role>
void Slot76_Popup<Role>::Bind(Binder& b) {
  Role::Bind(b);
  b.Field("onAnimationName", onAnimationName);
  b.Field("loopAnimationName", loopAnimationName);
  b.Field("buttonActiveDelayTime", buttonActiveDelayTime);
  b.Field("coinTextDelayTime", coinTextDelayTime);
  b.Field("ButtonClickSFX", ButtonClickSFX);
}

template <class Role>
typename Slot76_Popup<Role>::Style Slot76_Popup<Role>::WithEntrance(Style style) const {
  style.intro = onAnimationName;
  style.loop = loopAnimationName;
  style.introAfter = kEntranceDelay;
  // Without a skeleton the "on" animation counts as 0 s, which makes the lock 0.1 + 0 + 0.5 = 0.6
  // s with the default delay. A 1.5 s animation makes it 2.1 s.
  const float on = this->m_Skeleton ? this->m_Skeleton->LengthOf(onAnimationName) : 0;
  style.lockedFor = kEntranceDelay + on + buttonActiveDelayTime;
  style.buttonsShownAfter = style.lockedFor;
  style.buttonEntrance = Entrance::FadeIn;
  return style;
}

template <class Role>
Routine Slot76_Popup<Role>::Opening() {
  PlaySFX(EntranceSound(), {.delay = kEntranceDelay});
  return Role::Opening();
}

template <class Role>
void Slot76_Popup<Role>::Click() const {
  PlaySFX(ButtonClickSFX);
}

template <class Role>
void Slot76_Popup<Role>::ShareWithButtonsOff() {
  // A press during the lock changes nothing, so it can't leave the buttons dead with no share
  // begun.
  if (this->IsLocked()) return;
  // Buttons and Space go off before Share runs, so a repeated press can't begin a second share.
  this->SetButtonsUsable(false);
  this->m_EnableSpaceKey = false;
  this->Share();
}

LUMORA_COMPONENT(Slot76_FreeGameStartPopup);
LUMORA_COMPONENT(Slot76_FreeGameCompletePopup);
LUMORA_COMPONENT(Slot76_FreeGameResultPopup);
LUMORA_COMPONENT(Slot76_JackpotPopup);

// ---- The start

Slot76_FreeGameStartPopup::Slot76_FreeGameStartPopup() {
  onAnimationName = "76_FreeGame_Start_On";
  loopAnimationName = "76_FreeGame_Start_Loop";
}

void Slot76_FreeGameStartPopup::Bind(Binder& b) {
  // Names this popup's own template base, which in turn binds the Role's fields before the shared
  // ones.
  Slot76_Popup::Bind(b);
  b.Field("sfxPopupStart", sfxPopupStart);
  b.Handler("OnButtonStart", &Slot76_FreeGameStartPopup::OnButtonStart);
}

void Slot76_FreeGameStartPopup::OnButtonStart() {
  Close();
  Click();
}

// ---- Complete without a win

Slot76_FreeGameCompletePopup::Slot76_FreeGameCompletePopup() {
  onAnimationName = "76_FreeGame_Comp_On";
  loopAnimationName = "76_FreeGame_Comp_Loop";
}

void Slot76_FreeGameCompletePopup::Bind(Binder& b) {
  Slot76_Popup::Bind(b);
  b.Handler("OnCloseButton", &Slot76_FreeGameCompletePopup::OnCloseButton);
}

void Slot76_FreeGameCompletePopup::OnCloseButton() {
  Click();
  Close();
}

// ---- The result

Slot76_FreeGameResultPopup::Slot76_FreeGameResultPopup() {
  onAnimationName = "76_FreeGame_Cong_On";
  loopAnimationName = "76_FreeGame_Cong_Loop";
}

void Slot76_FreeGameResultPopup::Bind(Binder& b) {
  Slot76_Popup::Bind(b);
  b.Field("sfxFreePopupCong", sfxFreePopupCong);
  b.Field("sfxBonusPopupCong", sfxBonusPopupCong);
  b.Handler("OnCollectButton", &Slot76_FreeGameResultPopup::OnCollectButton);
  b.Handler("OnShareButton", &Slot76_FreeGameResultPopup::OnShareButton);
}

GamePopup::Style Slot76_FreeGameResultPopup::GetStyle() const {
  Style style = WithEntrance({.amount = Amount::Written,
                              .onSpace = SpaceAction::Share,
                              .buttons = ButtonRule::CollectAndShareByBet});
  // With the default delay the amount starts to fade in at 0.1 + 0.2 = 0.3 s and takes 0.1 s, so
  // it stands before the buttons, which wait at least 0.6 s.
  style.amountFadeInAfter = kEntranceDelay + coinTextDelayTime;
  style.amountFadeIn = kAmountFade;
  return style;
}

void Slot76_FreeGameResultPopup::Init(Coins coins, Coins totalBet, PopupType type,
                                      float autoCloseDelay, CloseCallback onCloseCallback) {
  // Stored before the base Init, so that anything it starts already finds the right type in
  // EntranceSound. The inherited Init overloads leave the type as it was.
  popupType = type;
  ResultPopup::Init(coins, totalBet, autoCloseDelay, std::move(onCloseCallback));
}

// Passes TYPE_FREE each time, which also clears a bonus type left by an earlier Init, and gives no
// close callback.
void Slot76_FreeGameResultPopup::OpenForRun(const RunPopupFacts& facts) {
  Init(facts.coins, facts.totalBet, PopupType::TYPE_FREE, facts.closeAfter);
}

SFXAudioClipInfo Slot76_FreeGameResultPopup::EntranceSound() const {
  return popupType != PopupType::TYPE_FREE ? sfxBonusPopupCong : sfxFreePopupCong;
}

void Slot76_FreeGameResultPopup::OnCollectButton() {
  Close();
  Click();
}

void Slot76_FreeGameResultPopup::OnShareButton() {
  ShareWithButtonsOff();
  Click();
}

// Space goes through the same lock check as the share button but sounds no click.
void Slot76_FreeGameResultPopup::onSpaceInput() { ShareWithButtonsOff(); }

// ---- The jackpot

Slot76_JackpotPopup::Slot76_JackpotPopup() {
  onAnimationName = "Popup_Jackpot_Start";
  loopAnimationName = "Popup_Jackpot_Loop";
}

void Slot76_JackpotPopup::Bind(Binder& b) {
  Slot76_Popup::Bind(b);
  b.Field("m_KindSkeleton", m_KindSkeleton);
  b.Handler("OnCollectButton", &Slot76_JackpotPopup::OnCollectButton);
  b.Handler("OnShareButton", &Slot76_JackpotPopup::OnShareButton);
}

GamePopup::Style Slot76_JackpotPopup::GetStyle() const {
  Style style = WithEntrance({.amount = Amount::Written,
                              .onSpace = SpaceAction::Share,
                              .buttons = ButtonRule::ShareAndCollect});
  style.showsBeforeIntro = true;  // Its kind's look stands from the opening.
  style.amountFadeInAfter = kEntranceDelay + coinTextDelayTime;
  style.amountFadeIn = kAmountFade;
  return style;
}

// A kind outside the four cases yields the bare prefix, which Init passes to SetSkin like any
// other name.
std::string Slot76_JackpotPopup::SkinOf(int kind) {
  switch (kind) {
    case Slot76::JACKPOT_TYPE_GRAND: return "Jackpot_Grand";
    case Slot76::JACKPOT_TYPE_MAJOR: return "Jackpot_Major";
    case Slot76::JACKPOT_TYPE_MINOR: return "Jackpot_Minor";
    case Slot76::JACKPOT_TYPE_MINI: return "Jackpot_Mini";
    default: return "Jackpot_";
  }
}

void Slot76_JackpotPopup::Init(int kind, Coins coins, Coins totalBet, float autoCloseDelay,
                               CloseCallback onCloseCallback) {
  // The kind's skeleton is optional; without it the popup still gets its amounts. The pose is
  // reset after the skin is chosen, so that the parts shown come from the new skin and not the
  // previous one.
  if (m_KindSkeleton) {
    m_KindSkeleton->SetSkin(SkinOf(kind));
    m_KindSkeleton->SetToSetupPose();
  }
  ResultPopup::Init(coins, totalBet, autoCloseDelay, std::move(onCloseCallback));
}

void Slot76_JackpotPopup::OnCollectButton() {
  Close();
  Click();
}

void Slot76_JackpotPopup::OnShareButton() {
  ShareWithButtonsOff();
  Click();
}

void Slot76_JackpotPopup::onSpaceInput() { ShareWithButtonsOff(); }

}  // namespace lumora
