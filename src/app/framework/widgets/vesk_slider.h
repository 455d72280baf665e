#pragma once

#include "platform/events/event.h"
#include "platform/scene/component.h"

namespace lumora {

class Slider;
class Text;

// Makes the `Slider` of its node a progress bar ("kit/app/gauge") that fills smoothly. A lower
// value means a new lap: the bar fills up, and starts again from empty.
class VeskSlider : public Component {
 public:
  void Bind(Binder& b) override;

  // Where the bar is, or is on its way to.
  float Value() const { return m_target; }
  void SetValue(float value) { SetValue(value, _defaultDuration); }
  // Any positive duration animates, and takes the default duration.
  void SetValue(float value, float duration);
  void StopProgress() { m_animation.Stop(); }

  Event<VeskSlider&> OnAchieved;  // An animation has filled the bar.

 protected:
  void OnCreate() override;

 private:
  Routine Animate();
  Routine Move(float from, float to, float seconds);
  void Show(float value);

  bool _enableDecrease = false;  // A lower value moves the bar back instead.
  float _defaultDuration = 0.2f;
  float _delay = 0;
  Ref<Text> _progressText;

  Ref<Slider> m_slider;
  float m_current = 0;
  float m_target = 0;
  RoutineHandle m_animation;
};

}  // namespace lumora
