/*
 * Fills the game's popups and hands the closing over to the shared popup classes. The wheel's
 * prize popup has two faces, chosen by the multiply value, and sets its texts before the base Init
 * runs.
 */
#include "games/slot36/slot36_popups.h"

#include <algorithm>

#include "platform/templates/binder.h"
#include "platform/ui/text.h"
#include "slot/kit/displays/showing.h"

namespace lumora {

LUMORA_COMPONENT(Slot36_FreespinPopup);
LUMORA_COMPONENT(Slot36_FreespinResultPopup);
LUMORA_COMPONENT(Slot36_JackpotPopup);
LUMORA_COMPONENT(Slot36_WheelWinPopup);

void Slot36_FreespinPopup::Init(int /*spinCount*/, bool /*isStart*/, float autoCloseDelay,
                                CloseCallback onCloseCallback) {
  GamePopup::Init(autoCloseDelay, std::move(onCloseCallback));
}

// Its only button closes it.
void Slot36_JackpotPopup::Init(Coins coins, float autoCloseDelay, CloseCallback onCloseCallback) {
  ResultPopup::Init(coins, ResultButtons::Collect, autoCloseDelay, std::move(onCloseCallback));
}

void Slot36_WheelWinPopup::Bind(Binder& b) {
  GamePopup::Bind(b);
  b.Field("_multiplyText", _multiplyText);
  b.Field("_linebetText", _linebetText);
  b.Field("_jackpotText", _jackpotText);
}

void Slot36_WheelWinPopup::Init(int multiply, Coins linebet, Coins jackpotPay, float autoCloseDelay,
                                CloseCallback onCloseCallback) {
  // A multiply of -1 shows only the jackpot text; 80 with a line bet of 1,000 shows 80 beside "X
  // 1,000". Unbound fields are passed on as null nodes.
  const bool isJackpot = multiply == kJackpotValue;
  ShowNodes({_multiplyText ? &_multiplyText->GetNode() : nullptr,
             _linebetText ? &_linebetText->GetNode() : nullptr},
            !isJackpot);
  ShowNodes({_jackpotText ? &_jackpotText->GetNode() : nullptr}, isJackpot);
  if (isJackpot) {
    if (_jackpotText) {
      _jackpotText->SetText(FormatAmount(
          jackpotPay, {.prefix = "$", .digits = AmountFormat::Digits::GroupedOrBlank}));
    }
  } else {
    if (_multiplyText) {
      // Set to zero without counting first, so that the second call counts up from zero. A
      // negative value other than -1 is shown as 0.
      _multiplyText->SetNumber(0, false);
      _multiplyText->SetNumber(std::max(multiply, 0), true);
    }
    if (_linebetText) {
      _linebetText->SetText(
          FormatAmount(linebet, {.prefix = "X ", .digits = AmountFormat::Digits::GroupedOrBlank}));
    }
  }
  GamePopup::Init(autoCloseDelay, std::move(onCloseCallback));
}

}  // namespace lumora
