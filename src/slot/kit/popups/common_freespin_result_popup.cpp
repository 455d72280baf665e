/*
 * Gives the behaviour of `ResultPopup`, unchanged, a component name of its own for templates.
 */
#include "slot/kit/popups/common_freespin_result_popup.h"

#include "platform/templates/binder.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {
namespace {

class CommonFreespinResultPopup final : public ResultPopup {};

LUMORA_COMPONENT(CommonFreespinResultPopup);

}  // namespace
}  // namespace lumora
