/*
 * Registers three popups and ties the jackpot skeleton's node to its popup's opening and closing.
 */
#include "games/slot28/slot28_popups.h"

#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(Slot28_FreespinsPopup);
LUMORA_COMPONENT(Slot28_FreeSpinsResultPopup);
LUMORA_COMPONENT(Slot28_JackpotPopup);

void Slot28_JackpotPopup::Init(Coins totalWinCoin, float autoCloseDelay,
                               CloseCallback onCloseCallback) {
  // OnClosing leaves the node off, so a reopened popup must switch it on.
  if (m_Skeleton) m_Skeleton->SetNodeActive(true);
  JackpotWinPopup::Init(totalWinCoin, autoCloseDelay, std::move(onCloseCallback));
}

void Slot28_JackpotPopup::OnClosing() {
  if (m_Skeleton) m_Skeleton->SetNodeActive(false);
}

}  // namespace lumora
