/*
 * Sets up the game's popups before the kit opens them. Bind ties the scene's fields to their
 * names, and each Init first picks the skin or banner for its case and then hands the delay and
 * the callback to the base class. That order matters most for the result popup, whose base class
 * works on the amount text chosen here.
 */
#include "games/slot66/slot66_popups.h"

#include "platform/templates/binder.h"
#include "platform/ui/text.h"
#include "slot/kit/displays/showing.h"

namespace lumora {
LUMORA_COMPONENT(Slot66_BetguidePopup);
LUMORA_COMPONENT(Slot66_BonuspinPopup);
LUMORA_COMPONENT(Slot66_BonuspinResultPopup);
LUMORA_COMPONENT(Slot66_JackpotPopup);
LUMORA_COMPONENT(Slot66_RespinPopup);

void Slot66_BonuspinPopup::Bind(Binder& b) {
  GamePopup::Bind(b);
  b.Field("m_FreeSpinBG", m_FreeSpinBG);
  b.Field("m_CoinRespinBG", m_CoinRespinBG);
  b.Field("m_ClockSpinBG", m_ClockSpinBG);
  b.Field("m_StartButton", m_StartButton);
}

void Slot66_BonuspinPopup::Init(Slot66::FEATURE_TYPE type, float autoCloseDelay,
                                CloseCallback onCloseCallback) {
  m_Type = type;
  using enum Slot66::FEATURE_TYPE;
  // All three backgrounds are set together, so a popup that is opened again does not keep the last
  // feature's skin. Any other type leaves them as they are.
  if (type == FREE_SPIN || type == COIN_RESPIN || type == CLOCK_SPIN) {
    ShowOf(m_FreeSpinBG, type == FREE_SPIN);
    ShowOf(m_CoinRespinBG, type == COIN_RESPIN);
    ShowOf(m_ClockSpinBG, type == CLOCK_SPIN);
  }
  OfferButton(m_StartButton, true);
  GamePopup::Init(autoCloseDelay, std::move(onCloseCallback));
}

void Slot66_BonuspinResultPopup::Bind(Binder& b) {
  ResultPopup::Bind(b);
  b.Field("m_Coins_FreeSpin", m_Coins_FreeSpin);
  b.Field("m_BG_FreeSpin_01", m_BG_FreeSpin_01);
  b.Field("m_BG_FreeSpin_02", m_BG_FreeSpin_02);
  b.Field("m_Coins_CoinRespin", m_Coins_CoinRespin);
  b.Field("m_BG_CoinRespin_01", m_BG_CoinRespin_01);
  b.Field("m_BG_CoinRespin_02", m_BG_CoinRespin_02);
}

void Slot66_BonuspinResultPopup::Init(Coins coins, Coins totalBet, Slot66::FEATURE_TYPE type,
                                      float autoCloseDelay, CloseCallback onCloseCallback) {
  // Every type but the free spins gets the coin respin's skin.
  const bool free = type == Slot66::FEATURE_TYPE::FREE_SPIN;
  for (const Ref<Node>& node : {m_BG_FreeSpin_01, m_BG_FreeSpin_02}) ShowOf(node, free);
  for (const Ref<Node>& node : {m_BG_CoinRespin_01, m_BG_CoinRespin_02}) ShowOf(node, !free);
  if (m_Coins_FreeSpin) m_Coins_FreeSpin->GetNode().SetActive(free);
  if (m_Coins_CoinRespin) m_Coins_CoinRespin->GetNode().SetActive(!free);
  // Has to be set before the base Init, which receives the coins to show.
  m_AmountText = free ? m_Coins_FreeSpin : m_Coins_CoinRespin;
  ResultPopup::Init(coins, totalBet, autoCloseDelay, std::move(onCloseCallback));
}

void Slot66_JackpotPopup::Init(Slot66::JACKPOT_TYPE type, Coins coins, float autoCloseDelay,
                               CloseCallback onCloseCallback) {
  // The enum's number is the tier's index, the same one that the payout passes on.
  ShowTier(static_cast<int>(type));
  JackpotWinPopup::Init(coins, autoCloseDelay, std::move(onCloseCallback));
}

void Slot66_RespinPopup::Bind(Binder& b) {
  GamePopup::Bind(b);
  b.Field("m_Respin", m_Respin);
  b.Field("m_Retrigger", m_Retrigger);
}

void Slot66_RespinPopup::Init(bool isRespin, float autoCloseDelay, CloseCallback onCloseCallback) {
  ShowOf(m_Respin, isRespin);
  ShowOf(m_Retrigger, !isRespin);
  GamePopup::Init(autoCloseDelay, std::move(onCloseCallback));
}

}  // namespace lumora
