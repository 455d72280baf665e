/*
 * Opens the offer popup and then logs the click with a first-purchase parameter. Without an offer
 * the click does neither.
 */
#include "lobby/widgets/offer_button.h"

#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "app/core/popups/lm_popup_manager.h"
#include "app/framework/extensions/collection_extension.h"
#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(OfferButton);

void OfferButton::ClickAction() {
  Lumora& root = Lumora::Instance();
  if (!root.Model->Shop.HasOffer()) return;
  root.Popup->OpenFirstPurchase();
  // The list lasts from click to click, so the name is added only if it is not there yet.
  if (!CollectionExtension::Contains(paramsList, std::string(FIRST_PURCHASE)))
    paramsList.emplace_back(FIRST_PURCHASE);
  FBAppEventButton::ClickAction();
}

}  // namespace lumora
