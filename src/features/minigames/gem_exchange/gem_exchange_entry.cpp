/*
 * Leads from an entry in the gem hub to its game and back. A click closes the popup that holds the
 * button, then opens the game chosen by popupType with a callback that opens the hub again.
 */
#include "features/minigames/gem_exchange/gem_exchange_entry.h"

#include "app/core/lumora.h"
#include "app/core/popups/lm_popup_manager.h"
#include "features/minigames/gem_exchange/gem_exchange_popup.h"
#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(GemExchangePopupItem);
LUMORA_COMPONENT(GemExchangeButonEvent);
LUMORA_COMPONENT(GemExchangeButton);

void GemExchangeButton::Bind(Binder& b) {
  VeskButton::Bind(b);
  b.Field("_mainPopup", _mainPopup);
  b.Field("popupType", popupType);
}

void GemExchangeButton::ClickAction() {
  // Set before Close, because the hub passes IsBack to its animator while closing.
  if (const Ref<GemExchangePopup> hub = _mainPopup.As<GemExchangePopup>()) hub->IsBack = true;
  if (_mainPopup) _mainPopup->Close();

  LMPopupManager& popups = *Lumora::Instance().Popup;
  // The callback holds on to the popup manager and not to this button, whose popup is closed by
  // then.
  const PopupCallback comeBack{&popups,
                               [&popups](auto&&) { popups.OpenGemExchange(/*isBack=*/true); }};
  switch (popupType) {
    case PopupType::LuckyBall: popups.OpenLuckyBall(comeBack); break;
    case PopupType::LuckySpin: popups.OpenLuckySpin(comeBack); break;
    case PopupType::LuckyBox: popups.OpenLuckyBox(comeBack); break;
    case PopupType::LuckyMachine: popups.OpenLuckyMachine(comeBack); break;
    default: break;
  }
}

}  // namespace lumora
