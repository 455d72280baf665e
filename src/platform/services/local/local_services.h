#pragma once

#include "platform/scene/service.h"

namespace lumora {

// Gives this run a stand-in for every outside service. A real one is provided after it.
void ProvideLocalServices();

// The stand-in of that class, for a test to direct.
template <class T>
T& Local() {
  return dynamic_cast<T&>(Service<typename T::Interface>());
}

}  // namespace lumora
