/*
 * Registers MyNet as a component and adds no behaviour.
 */
#include "app/net/http/my_net.h"

#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(MyNet);

}  // namespace lumora
