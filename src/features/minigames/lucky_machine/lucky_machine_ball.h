#pragma once

#include "platform/base/geometry.h"
#include "platform/render/picture.h"
#include "platform/scene/component.h"

namespace lumora {

class Body;
class Image;

// One ball of a lucky machine, in its globe or dropping out of it. Its looks are picked at random;
// the prize is the server's.
class LuckyMachineBall final : public Component {
 public:
  void Bind(Binder& b) override;

  void ResetBall();
  // For the ball that falls out: back at the mouth, ready to fall, hidden by its machine.
  void ResetDropBall();
  // Weightless, and passing through everything, while its machine moves.
  void OnSide();
  void OnCenter();
  void AdjustGravitScale();

  Ref<Body> Rigidbody() const { return _rb2d; }

  bool InWindZone = false;
  Ref<Node> WindZone;

 protected:
  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  void Rest(Vec3 localPosition, float angularVelocity, float gravityScale);

  Ref<Image> _ballImg;
  Picture _redBall;
  Picture _yellowBall;
  Picture _blueBall;
  Picture _greenBall;
  Picture _purpleBall;

  Ref<Body> _rb2d;
  Vec3 _oriLocalPosition{0, 0, 0};
};

}  // namespace lumora
