#pragma once

#include "platform/scene/component.h"

namespace lumora {

class Body;
class CircleCollider;

// A pin on a wheel's rim. Its node has a `Body` and a `CircleCollider`.
class WheelPin final : public Component {
 public:
  // A pin that is not solid passes through the pointer.
  void SetSolid(bool solid);

 protected:
  void OnCreate() override;

 private:
  Ref<Body> _rgbd;
  Ref<CircleCollider> _collider;
};

}  // namespace lumora
