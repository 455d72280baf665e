/*
 * Gives the game's popups their timing and coin display. Those built on the shared template turn
 * one bound time into the moments when loop, buttons and Space take over; the overrides here
 * adjust that style or add steps to the opening. The coin text is filled while opening and put
 * back to 0 by sharing or closing.
 */
#include "games/slot03/slot3_popups.h"

#include "platform/ui/text.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr float kSpaceAfterButtons = 0.5f;
constexpr float kCountDelay = 0.9f;

}  // namespace

LUMORA_COMPONENT(Slot3_FreespinsPopup);
LUMORA_COMPONENT(Slot3_CongratulationsPopup);
LUMORA_COMPONENT(Slot3_HaskarnPopup);
LUMORA_COMPONENT(Slot3_TotalPopup);
LUMORA_COMPONENT(Slot3_WinPopup);
LUMORA_COMPONENT(Slot3_PaytablePopup);

void Slot3_FreespinsPopup::Bind(Binder& b) {
  Slot3_AppearingPopup::Bind(b);
  b.Field("freespinBGM", freespinBGM);
  b.Field("m_FreePopupSFX", m_FreePopupSFX);
}

Routine Slot3_FreespinsPopup::Opening() {
  co_await Inline(AnnouncementPopup::Opening());
  // Counted from the end of the base opening: m_TimeForAppear plus 0.2 and 0.3 s for the fade.
  co_await Seconds(GetStyle().buttonsShownAfter);
  PlaySFX(m_FreePopupSFX);
}

void Slot3_FreespinsPopup::OnClosing() { SoundManager::Instance().PlayBGM(freespinBGM); }

GamePopup::Style Slot3_CongratulationsPopup::GetStyle() const {
  Style style = Appearing(/*fadesIn=*/m_coins != 0);
  // Only Space waits longer. With m_TimeForAppear at 1, a win has its buttons at 1.5 s and Space
  // at 2 s; with 0 coins there is no fade, so they come at 1 and 1.5 s.
  style.spaceAfter += kSpaceAfterButtons;
  return style;
}

Routine Slot3_CongratulationsPopup::Opening() {
  co_await Inline(ResultPopup::Opening());
  if (m_coins != 0) co_await showMoney();
}

Routine Slot3_CongratulationsPopup::showMoney() {
  m_CoinsText->SetNumber(0, false);
  m_CoinsText->SetNodeActive(false);
  co_await Seconds(kCountDelay);
  m_CoinsText->SetNodeActive(true);
  m_CoinsText->SetNumber(static_cast<int64_t>(m_coins), true);
}

void Slot3_CongratulationsPopup::PostShare(Callback<bool> answered) {
  m_Skeleton->ClearTracks();
  m_Skeleton->SetToSetupPose();
  // Has to come before the text is zeroed, or a showMoney still in its 0.9 s wait would later
  // write the win over the 0.
  StopAllRoutines();
  m_CoinsText->SetNumber(0, false);
  ResultPopup::PostShare(std::move(answered));
}

GamePopup::Style Slot3_TotalPopup::GetStyle() const {
  Style style = Appearing(/*fadesIn=*/false);
  style.onSpace = SpaceAction::None;
  return style;
}

void Slot3_WinPopup::Bind(Binder& b) {
  Slot3_TotalPopup::Bind(b);
  b.Field("m_LineBetText", m_LineBetText);
}

void Slot3_WinPopup::Init(Coins totalWinCoin, Coins currentLineBet, float autoCloseDelay,
                          CloseCallback onCloseCallback) {
  m_LineBetText->SetText(LineBetsText(totalWinCoin, currentLineBet));
  Slot3_TotalPopup::Init(totalWinCoin, currentLineBet, autoCloseDelay, std::move(onCloseCallback));
}

void Slot3_WinPopup::OnClosing() {
  Slot3_TotalPopup::OnClosing();
  m_LineBetText->SetText("");
}

}  // namespace lumora
