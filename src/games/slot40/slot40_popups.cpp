/*
 * Registers the game's four popups as components and, for two of them, turns spin data into the
 * arguments of the shared base's Init.
 */
#include "games/slot40/slot40_popups.h"

#include "games/slot40/slot40.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"

namespace lumora {

LUMORA_COMPONENT(Slot40_FreespinPopup);
LUMORA_COMPONENT(Slot40_FreespinResultPopup);
LUMORA_COMPONENT(Slot40_MinigameResultPopup);
LUMORA_COMPONENT(Slot40_JackpotPopup);

void Slot40_FreespinPopup::Init(int64_t spinCount, bool isStart, float autoCloseDelay,
                                CloseCallback onCloseCallback) {
  // The flag is inverted: a run's start, isStart true, goes in as isExtra false.
  AnnouncementPopup::Init(/*isExtra=*/!isStart, static_cast<int>(spinCount), autoCloseDelay,
                          std::move(onCloseCallback));
}

void Slot40_MinigameResultPopup::Bind(Binder& b) {
  ResultPopup::Bind(b);
  b.Field("_lineBet", _lineBet);
}

void Slot40_MinigameResultPopup::Init(const SpinResult& spinData, float autoCloseDelay,
                                      CloseCallback onCloseCallback) {
  // Despite its name, _lineBet shows the summed bonus values, as plain digits without "$"; Bind
  // must have filled it first.
  _lineBet->SetText(std::to_string(Slot40::SumOfBonusValues(spinData.extras)));
  ResultPopup::Init(spinData.totalWinCoin, ResultButtons::OK, autoCloseDelay,
                    std::move(onCloseCallback));
}

}  // namespace lumora
