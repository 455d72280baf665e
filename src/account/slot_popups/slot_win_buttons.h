#pragma once

#include "app/core/model/win_type.h"
#include "app/framework/widgets/vesk_button.h"
#include "platform/base/coins.h"

namespace lumora {

// Shows the jackpot popup for a win that is set on the button. Nothing is paid.
class SlotJackpotButton : public VeskButton {
 public:
  void Bind(Binder& b) override;

 protected:
  void ClickAction() override;

  Coins win = 10000;
  Coins _lineBet = 100;
  int _lines = 10;
};

// The same for the big-win popup.
class SlotWinButton final : public SlotJackpotButton {
 public:
  void Bind(Binder& b) override;

 private:
  void ClickAction() override;

  WinType winType = WinType::NORMAL;
};

}  // namespace lumora
