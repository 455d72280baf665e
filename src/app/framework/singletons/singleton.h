#pragma once

#include "app/framework/singletons/placed_singleton.h"

namespace lumora::Vesk {

// A single instance that ends with its scene. The copy created last is the instance.
template <class T>
class Singleton : public PlacedSingleton<T> {
 protected:
  void OnCreate() override { this->BecomeInstance(" [Singleton]"); }
  void OnDestroy() override { InstanceSlot<T>() = nullptr; }
};

}  // namespace lumora::Vesk
