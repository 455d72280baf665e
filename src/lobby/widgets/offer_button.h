#pragma once

#include "lobby/widgets/fb_app_event_button.h"

namespace lumora {

// Opens the first-purchase offer, while there is one.
class OfferButton final : public FBAppEventButton {
 public:
  static constexpr const char* FIRST_PURCHASE = "1st_Purchase";

 private:
  void ClickAction() override;
};

}  // namespace lumora
