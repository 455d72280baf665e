/*
 * Turns a failed index check of the list template into a fault naming index and size.
 */
#include "slot/engine/model/shared_list.h"

#include <fmt/format.h>

#include "platform/scene/fault.h"

namespace lumora {

void detail::ThrowIndexOutOfRange(int index, int size) {
  throw Fault(fmt::format("index {} is outside a list of {}", index, size));
}

}  // namespace lumora
