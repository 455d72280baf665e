#pragma once

#include "slot/kit/popups/result_popup.h"

namespace lumora {

// The jackpot, written at once, with collect, whatever the amount, and, for a player who is not a
// guest, share; its frame stays at rest. Space shares where it can and closes otherwise.
class Slot23_PopupJackpot final : public JackpotWinPopup {
 public:
  using JackpotWinPopup::Init;
  // The line bet and the jackpot's flag take no part in what it shows.
  void Init(Coins winCoins, Coins /*lineBet*/, bool /*isJackpot*/, float autoCloseDelay,
            CloseCallback onCloseCallback = {}) {
    JackpotWinPopup::Init(winCoins, autoCloseDelay, std::move(onCloseCallback));
  }

 protected:
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "",
            .amount = Amount::Written,
            .onSpace = SpaceAction::Share,
            .buttons = ButtonRule::ShareAndCollect};
  }
};

}  // namespace lumora
