#include "games/slot15/slot15_popups.h"

#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(Slot15_FreespinsPopup);
LUMORA_COMPONENT(Slot15_FreeSpinsResultPopup);
LUMORA_COMPONENT(Slot15_JackpotPopup);
LUMORA_COMPONENT(Slot15_PaytablePopup);

// `m_Arts` are the views of a good win, a small one and none, in the order of `WinType`; the
// amount is left out where there is none.
void Slot15_FreeSpinsResultPopup::Init(Coins coins, Coins totalBet, float autoCloseDelay,
                                       CloseCallback onCloseCallback) {
  GradedResultPopup::Init(coins, totalBet, autoCloseDelay, std::move(onCloseCallback));
  ShowArt(static_cast<int>(winType));
  if (m_Cong) m_Cong->SetActive(!isComp);
}

void Slot15_JackpotPopup::Init(Coins coins, float autoCloseDelay, CloseCallback onCloseCallback) {
  m_animation = "pop_jackpot_" + std::to_string(JACKPOT_COUNT);
  if (m_Skeleton) m_Skeleton->GetNode().SetActive(true);
  JackpotWinPopup::Init(coins, autoCloseDelay, std::move(onCloseCallback));
}

void Slot15_JackpotPopup::OnClosing() {
  if (m_Skeleton) m_Skeleton->GetNode().SetActive(false);
}

}  // namespace lumora
