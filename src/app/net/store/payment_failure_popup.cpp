/*
 * Applies the component macro to the popup class, once, in a source file.
 */
#include "app/net/store/payment_failure_popup.h"

#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(PaymentFailurePopup);

}  // namespace lumora
