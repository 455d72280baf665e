#pragma once

#include "platform/base/geometry.h"

namespace lumora {

// Where collected coins and gems fly to, in the world. The top bar implements it and announces
// itself with `CollectEffector::SetTargets`.
class CollectTargets {
 public:
  virtual Vec3 CoinDestination() const = 0;
  virtual Vec3 GemDestination() const = 0;

 protected:
  ~CollectTargets() = default;
};

}  // namespace lumora
