/*
 * Binds and fills a win popup with two faces, one for a win and one for a jackpot, of which Init
 * shows one and hides the other.
 */
#include "games/slot01/slot1_popups.h"

#include "platform/templates/binder.h"
#include "platform/ui/text.h"
#include "slot/kit/displays/showing.h"

namespace lumora {

LUMORA_COMPONENT(Slot1_FreespinsPopup);
LUMORA_COMPONENT(Slot1_FreeSpinsResultPopup);
LUMORA_COMPONENT(Slot1_SlotWinPopup);

void Slot1_SlotWinPopup::Bind(Binder& b) {
  GamePopup::Bind(b);
  b.Field("m_WinSkel", m_WinSkel);
  b.Field("m_WinBox", m_WinBox);
  b.Field("m_WinCoinsText", m_WinCoinsText);
  b.Field("m_LineBetText", m_LineBetText);
  b.Field("m_JackpotSkel", m_JackpotSkel);
  b.Field("m_JackpotCoinsText", m_JackpotCoinsText);
}

void Slot1_SlotWinPopup::Init(bool isJackpot, Coins totalWinCoin, Coins currnetLineBet,
                              int /*lines*/, float autoCloseDelay, CloseCallback onCloseCallback) {
  // GetStyle chooses its timings by this flag, so it is set before the base Init runs.
  m_IsJackpot = isJackpot;
  m_Skeleton = isJackpot ? m_JackpotSkel : m_WinSkel;
  ShowNodes({m_WinSkel->GetNode(), m_WinBox, m_LineBetText->GetNode()}, !isJackpot);
  ShowNodes({m_JackpotSkel->GetNode(), m_JackpotCoinsText->GetNode()}, isJackpot);

  // Both counts are set, though only one is visible. Each is put at zero first, so that a reused
  // popup does not count on from its last amount.
  for (const Ref<AnimatedNumberCount>& text : {m_WinCoinsText, m_JackpotCoinsText}) {
    text->SetNumber(0, false);
    text->SetNumber(static_cast<int64_t>(totalWinCoin), true);
  }
  m_LineBetText->SetText(LineBetsText(totalWinCoin, currnetLineBet));
  GamePopup::Init(autoCloseDelay, std::move(onCloseCallback));
}

}  // namespace lumora
