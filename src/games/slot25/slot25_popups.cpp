#include "games/slot25/slot25_popups.h"

#include "games/slot25/slot25.h"
#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(Slot25_FreespinsPopup);
LUMORA_COMPONENT(Slot25_FreeSpinsResultPopup);
LUMORA_COMPONENT(Slot25_JackpotPopup);
LUMORA_COMPONENT(Slot25_ProgressivePopup);

// The icons are MINOR, MAJOR and MEGA, for three to five full reels; another count shows none.
void Slot25_ProgressivePopup::Init(Coins totalWinCoin, int progressiveType, float autoCloseDelay,
                                   CloseCallback onCloseCallback) {
  ShowTier(progressiveType - Slot25::kLeastProgressiveReels);
  Slot25_JackpotPopup::Init(totalWinCoin, autoCloseDelay, std::move(onCloseCallback));
}

}  // namespace lumora
