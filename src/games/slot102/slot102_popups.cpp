/*
 * Registers the four popup components and ties "OnButtonStart" to the C++ handlers of the two that
 * have a button. Each Bind calls its base class first, then adds its own handler.
 */
#include "games/slot102/slot102_popups.h"

#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(Slot102_FreeSpinPopup);
LUMORA_COMPONENT(Slot102_FreeResultPopup);
LUMORA_COMPONENT(Slot102_NormalWildPopup);
LUMORA_COMPONENT(Slot102_ExtraPopup);

void Slot102_FreeSpinPopup::Bind(Binder& b) {
  GamePopup::Bind(b);
  b.Handler("OnButtonStart", &Slot102_FreeSpinPopup::OnButtonStart);
}

void Slot102_FreeSpinPopup::Init(int /*spinCount*/, float autoCloseDelay,
                                 CloseCallback onCloseCallback) {
  // The spin count goes no further; only the delay and the close callback reach the base class.
  GamePopup::Init(autoCloseDelay, std::move(onCloseCallback));
}

void Slot102_FreeResultPopup::Bind(Binder& b) {
  ResultPopup::Bind(b);
  b.Handler("OnButtonStart", &Slot102_FreeResultPopup::OnButtonStart);
}

}  // namespace lumora
