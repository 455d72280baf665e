#pragma once

#include "platform/base/geometry.h"
#include "platform/scene/component.h"
#include "platform/tweens/ease.h"

namespace lumora {

class Button;
class Image;
class Toggle;

// Shows the `Toggle` of its node as a switch ("kit/app/switch"): a sliding knob, backgrounds that
// fade into each other, and buttons for on and off. Each of these is optional.
class VeskToggle : public Component {
 public:
  void Bind(Binder& b) override;

  void OnToggle();
  void OffToggle();
  // While paused it does not show changes; `Resume` catches up.
  void Pause() { m_isPaused = true; }
  void Resume();
  // Shows a state, without animation when `init`.
  void UpdateToggle(bool isOn, bool init = false);

  Ref<lumora::Toggle> Toggle;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  void OnValueChanged(bool isOn);
  void MoveKnob(Vec3 position, bool atOnce) const;
  void FadeBackground(const Ref<Image>& image, bool shown, Ease ease, bool atOnce) const;

  Ref<Node> _onObject;
  Ref<Node> _offObject;
  Ref<Button> _offButton;
  Ref<Button> _onButton;

  bool _useTweenAnim = false;
  Ref<Node> _tweenTargaet;
  Vec3 _tweenOffPos{0, 0, 0};
  Vec3 _tweenOnPos{0, 0, 0};
  float _tweenDuration = 0;
  Ease _tweenEase = Ease::Linear;

  bool _useTweenBG = false;
  Ref<Image> _onImage;
  Ref<Image> _offImage;
  float _tweenBGDuration = 0.2f;

  bool m_isPaused = false;
};

}  // namespace lumora
