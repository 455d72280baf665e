#include "games/slot49/slot49_popups.h"

#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(Slot49_FreespinPopup);
LUMORA_COMPONENT(Slot49_FreespinExtraPopup);
LUMORA_COMPONENT(Slot49_FreespinResultPopup);
LUMORA_COMPONENT(Slot49_JackpotPopup);

void Slot49_JackpotPopup::Init(Coins winCoin, Coins /*totalBet*/, float jackpotDuration,
                               float autoCloseDelay, Callback<> onSkipCallback,
                               CloseCallback onCloseCallback) {
  _onSkip = std::move(onSkipCallback);
  if (m_CoinsText) m_CoinsText->duration = jackpotDuration;
  JackpotWinPopup::Init(winCoin, autoCloseDelay, std::move(onCloseCallback));
}

}  // namespace lumora
