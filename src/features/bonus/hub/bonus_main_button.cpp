/*
 * Closes the hub, if one is bound, and opens the popup chosen by `popupType`, which comes from the
 * template. `ActionAfterClosing` is the way back: it opens the hub again, marked as a return.
 */
#include "features/bonus/hub/bonus_main_button.h"

#include "app/core/lumora.h"
#include "app/core/popups/lm_popup_manager.h"
#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(BonusMainButton);

void BonusMainButton::Bind(Binder& b) {
  VeskButton::Bind(b);
  b.Field("_mainPopup", _mainPopup);
  b.Field("popupType", popupType);
}

void BonusMainButton::ClickAction() {
  if (_mainPopup) _mainPopup->Close();
  LMPopupManager& popups = *Lumora::Instance().Popup;
  switch (popupType) {
    case PopupType::DailyBonus: popups.OpenDailyBonus(); break;
    case PopupType::DailySpin: popups.OpenDailySpin(); break;
    case PopupType::LuckyBonus: popups.OpenLuckyBonus(); break;
    case PopupType::Shop: popups.OpenShop(); break;
    // Other types open nothing, though the hub has been closed by then.
    default: break;
  }
}

void BonusMainButton::ActionAfterClosing(const Ref<CustomPopup>&) {
  Lumora::Instance().Popup->OpenBonus(/*isBack=*/true);
}

}  // namespace lumora
