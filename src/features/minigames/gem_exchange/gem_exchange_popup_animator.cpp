/*
 * Chooses between the normal opening animation and an immediate one for a returning hub.
 */
#include "features/minigames/gem_exchange/gem_exchange_popup_animator.h"

#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(GemExchangePopupAnimator);

void GemExchangePopupAnimator::PlayOpen(bool isBack) {
  if (isBack) {
    OpenAtOnce();
  } else {
    PopupAnimator::PlayOpen();
  }
}

}  // namespace lumora
