#pragma once

#include "platform/events/event.h"
#include "platform/scene/node.h"

namespace lumora {

class Animator;
class Button;
class Slider;
class Text;

// The high-roller lounge's button of the VIP wheel, with the wheel's gauge.
class MegaWheelUI final : public Component {
 public:
  void Bind(Binder& b) override;
  void Init();

  Event<> OnClick;

 private:
  void OnCreate() override;
  void ShowGauge(float percent);

  Ref<Button> _button;
  // These are optional.
  Ref<Text> _progressText;
  Ref<Slider> _progress;
  Ref<Animator> _anim;
};

}  // namespace lumora
