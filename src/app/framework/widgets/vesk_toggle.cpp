#include "app/framework/widgets/vesk_toggle.h"

#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/toggle.h"

namespace lumora {

LUMORA_COMPONENT(VeskToggle);

void VeskToggle::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_onObject", _onObject);
  b.Field("_offObject", _offObject);
  b.Field("_offButton", _offButton);
  b.Field("_onButton", _onButton);
  b.Field("_useTweenAnim", _useTweenAnim);
  b.Field("_tweenTargaet", _tweenTargaet);
  b.Field("_tweenOffPos", _tweenOffPos);
  b.Field("_tweenOnPos", _tweenOnPos);
  b.Field("_tweenDuration", _tweenDuration);
  b.Field("_tweenEase", _tweenEase);
  b.Field("_useTweenBG", _useTweenBG);
  b.Field("_onImage", _onImage);
  b.Field("_offImage", _offImage);
  b.Field("_tweenBGDuration", _tweenBGDuration);
  b.Handler("OnToggle", &VeskToggle::OnToggle);
  b.Handler("OffToggle", &VeskToggle::OffToggle);
}

void VeskToggle::OnCreate() { Toggle = GetNode().Get<lumora::Toggle>(); }

void VeskToggle::OnStart() { UpdateToggle(Toggle->IsOn(), true); }

void VeskToggle::OnActivate() {
  Toggle->onValueChanged.Subscribe(this, &VeskToggle::OnValueChanged);
  if (_offButton) _offButton->onClick.Subscribe(this, &VeskToggle::OffToggle);
  if (_onButton) _onButton->onClick.Subscribe(this, &VeskToggle::OnToggle);
}

void VeskToggle::OnDeactivate() {
  if (Toggle) Toggle->onValueChanged.Unsubscribe(this);
  if (_offButton) _offButton->onClick.Unsubscribe(this);
  if (_onButton) _onButton->onClick.Unsubscribe(this);
}

void VeskToggle::OnToggle() { Toggle->SetOn(true); }
void VeskToggle::OffToggle() { Toggle->SetOn(false); }

void VeskToggle::Resume() {
  m_isPaused = false;
  UpdateToggle(Toggle->IsOn());
}

void VeskToggle::OnValueChanged(bool isOn) {
  if (!m_isPaused) UpdateToggle(isOn);
}

void VeskToggle::UpdateToggle(bool isOn, bool init) {
  if (_onObject) _onObject->SetActive(isOn);
  if (_offObject) _offObject->SetActive(!isOn);
  if (_useTweenAnim && _tweenTargaet) MoveKnob(isOn ? _tweenOnPos : _tweenOffPos, init);
  if (_useTweenBG) {
    FadeBackground(_onImage, isOn, Ease::OutCubic, init);
    FadeBackground(_offImage, !isOn, Ease::InCubic, init);
  }
}

void VeskToggle::MoveKnob(Vec3 position, bool atOnce) const {
  KillTweens(_tweenTargaet);
  if (atOnce) {
    _tweenTargaet->SetLocalPosition(position);
  } else {
    MoveTo(_tweenTargaet, position, _tweenDuration).Ease(_tweenEase);
  }
}

void VeskToggle::FadeBackground(const Ref<Image>& image, bool shown, Ease ease, bool atOnce) const {
  if (!image) return;
  KillTweens(image);
  const float alpha = shown ? 1 : 0;
  if (atOnce) {
    image->SetAlpha(alpha);
  } else {
    FadeTo(image, alpha, _tweenBGDuration).Ease(ease);
  }
}

}  // namespace lumora
