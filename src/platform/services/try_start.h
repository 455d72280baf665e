#pragma once

#include <exception>

#include "platform/scene/fault.h"

namespace lumora {

// Makes a call to an outside service, and tells whether it could be started. A `Fault` is a mistake
// of our own, and passes.
template <class Call>
bool TryStart(Call&& call) {
  try {
    call();
    return true;
  } catch (const Fault&) {
    throw;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace lumora
