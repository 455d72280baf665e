/*
 * Shows the wheel's gauge as text, slider and animation, and passes clicks on through OnClick.
 * Init subscribes to the model, and each gauge value then redraws whichever of the optional parts
 * exist.
 */
#include "lobby/high/mega_wheel_ui.h"

#include <fmt/format.h>

#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "platform/animation/animator.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace lumora {

LUMORA_COMPONENT(MegaWheelUI);

void MegaWheelUI::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_button", _button);
  b.Field("_progressText", _progressText);
  b.Field("_progress", _progress);
  b.Field("_anim", _anim);
}

void MegaWheelUI::OnCreate() {
  _button->onClick.Subscribe(this, [this] { OnClick.Raise(); });
  // Held still until ShowGauge has a first value for it.
  if (_anim) _anim->SetEnabled(false);
}

void MegaWheelUI::Init() {
  Lumora::Instance().Model->MegaWheel.Gauge.Subscribe(this, &MegaWheelUI::ShowGauge);
}

void MegaWheelUI::ShowGauge(float percent) {
  const bool claimable = Lumora::Instance().Model->MegaWheel.Claimable;
  if (_anim) {
    _anim->SetEnabled(true);
    _anim->SetBool("max", claimable);
  }
  if (_progressText) _progressText->SetText(claimable ? "MAX" : fmt::format("{}%", percent));
  // A gauge of 45 reads "45%" and sets the slider to 0.45. When claimable, the text turns to MAX
  // but the slider still follows the percentage.
  if (_progress) _progress->SetValue(percent / 100);
}

}  // namespace lumora
