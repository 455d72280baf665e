/*
 * Applies `LUMORA_COMPONENT` to `BoardDimPanel` in a single source file.
 */
#include "slot/kit/displays/dim_panel.h"

#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(BoardDimPanel);

}  // namespace lumora
