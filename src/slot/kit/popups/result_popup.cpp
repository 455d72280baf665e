#include "slot/kit/popups/result_popup.h"

#include "app/net/user/user.h"
#include "framework/text/string_util.h"
#include "platform/routines/signal.h"
#include "platform/templates/binder.h"
#include "slot/kit/displays/showing.h"

namespace lumora {

ResultButtons ResultButtonsFor(Coins win, Coins totalBet) {
  if (win < totalBet) return win == 0 ? ResultButtons::OK : ResultButtons::Collect;
  return User::Me().IsGuest() ? ResultButtons::Collect : ResultButtons::ShareAndCollect;
}

std::string LineBetsText(Coins win, Coins lineBet) {
  return StringUtil::ToComma(lineBet == 0 ? 0 : win / lineBet);
}

LUMORA_COMPONENT(ResultPopup);

void ResultPopup::Bind(Binder& b) {
  GamePopup::Bind(b);
  b.Field("m_CoinsText", m_CoinsText);
  b.Field("m_Share", m_Share);
  b.Field("m_Collect", m_Collect);
  b.Field("m_OK", m_OK);
  b.Field("m_Cong", m_Cong);
  b.Field("m_Comp", m_Comp);
  b.Handler("Share", &ResultPopup::Share);
}

void ResultPopup::Init(float autoCloseDelay, CloseCallback onCloseCallback) {
  Init(0, 0, autoCloseDelay, std::move(onCloseCallback));
}

void ResultPopup::Init(Coins coins, Coins totalBet, float autoCloseDelay,
                       CloseCallback onCloseCallback) {
  m_coins = coins;
  if (m_Comp) ShowEither(coins == 0, m_Comp, m_Cong);
  m_CoinsText->SetNumber(0, false);
  m_CoinsText->SetNumber(static_cast<int64_t>(coins), GetStyle().amount == Amount::Counted);
  OfferButtons(ResultButtonsFor(coins, totalBet));
  GamePopup::Init(autoCloseDelay, std::move(onCloseCallback));
}

void ResultPopup::OfferButtons(ResultButtons buttons) {
  OfferButton(m_Share, buttons == ResultButtons::ShareAndCollect);
  OfferButton(m_Collect, m_coins != 0);
  OfferButton(m_OK, m_coins == 0);
}

void ResultPopup::onSpaceInput() {
  if (GetStyle().onSpace == SpaceAction::Share) {
    Share();
  } else {
    GamePopup::onSpaceInput();
  }
}

void ResultPopup::Share() {
  if (IsLocked()) return;
  if (IsOffered(m_Share)) {
    ShareWin();
  } else {
    Close();
  }
}

void ResultPopup::ShareWin() {
  if (!m_sharing.IsRunning()) m_sharing = StartRoutine(ShareAndClose());
}

Routine ResultPopup::ShareAndClose() {
  const Signal shared;
  ShareFeed::Share(Feed(), m_coins, shared);
  co_await shared;
  Unlock();
  Close();
}

LUMORA_COMPONENT(JackpotWinPopup);

void JackpotWinPopup::Bind(Binder& b) {
  ResultPopup::Bind(b);
  b.Field("m_Titles", m_Titles);
}

void JackpotWinPopup::Init(Coins coins, float autoCloseDelay, CloseCallback onCloseCallback) {
  ResultPopup::Init(coins, /*totalBet=*/0, autoCloseDelay, std::move(onCloseCallback));
}

void JackpotWinPopup::ShowTier(int tier) { ShowOnly(m_Titles, tier); }

}  // namespace lumora
