#pragma once

#include "platform/scene/object.h"
#include "platform/scene/service.h"

namespace lumora {

// Where this run's one component of class T is noted. It reads as none once that is destroyed.
template <class T>
Ref<T>& InstanceSlot() {
  struct Slot {
    Ref<T> instance;
  };
  return Service<Slot>().instance;
}

}  // namespace lumora
