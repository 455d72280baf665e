#pragma once

#include "app/framework/popups/popup_animator.h"

namespace lumora {

class GemExchangePopupAnimator final : public PopupAnimator {
 public:
  // A hub that comes back from a game is there at once.
  void PlayOpen(bool isBack);
};

}  // namespace lumora
