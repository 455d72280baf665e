#pragma once

#include "platform/scene/component.h"

namespace lumora {

class Animator;
class LuckyBoxPopup;

// The box. Its animator has the triggers "isStart" (shake, then open), "isCompleteOnce" (the next
// box) and "isCollect", and the bool "isCompleteMany" (all five prizes).
class LuckyBoxMain final : public Component {
 public:
  void Bind(Binder& b) override;
  void Init(LuckyBoxPopup& popup);
  // For the animation, when a box has opened.
  void OnCompleteOnceOpen();

  Ref<LuckyBoxPopup> parent;
  Ref<Animator> Anim;

 protected:
  void OnCreate() override;
};

}  // namespace lumora
