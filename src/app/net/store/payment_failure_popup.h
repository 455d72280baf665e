/*
 * A popup that adds only its own type to `CustomPopup`.
 */
#pragma once

#include "app/framework/popups/custom_popup.h"

namespace lumora {

class PaymentFailurePopup final : public CustomPopup {};

}  // namespace lumora
