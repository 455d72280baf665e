/*
 * Shows the VIP wheel's gauge on a folding tab beside a slot game. OnInitSlotUI subscribes to the
 * model's gauge, and ShowGauge turns each value into a text, a slider position and an animator
 * flag. The slot's state calls disable the popup button when a spin starts and enable it again at
 * idle.
 */
#include "features/bonus/mega_wheel/mega_wheel_widget.h"

#include <fmt/format.h>

#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "app/core/popups/lm_popup_manager.h"
#include "platform/animation/animator.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace lumora {

LUMORA_COMPONENT(MegaWheelWidget);

void MegaWheelWidget::Bind(Binder& b) {
  SlotUIModule::Bind(b);
  b.Field("_popupButton", _popupButton);
  b.Field("_closeButton", _closeButton);
  b.Field("_openButton", _openButton);
  b.Field("_sliderText", _sliderText);
  b.Field("_slider", _slider);
}

void MegaWheelWidget::OnCreate() {
  // Taken from the widget's own node and not bound; ShowGauge and SetFoldedOut both need it, so
  // this has to run before OnInitSlotUI.
  _anim = GetNode().Get<Animator>();
  _popupButton->onClick.Subscribe(this, [] { Lumora::Instance().Popup->OpenVIPWheel(); });
  _closeButton->onClick.Subscribe(this, [this] { SetFoldedOut(false); });
  _openButton->onClick.Subscribe(this, [this] { SetFoldedOut(true); });
}

void MegaWheelWidget::OnInitSlotUI(SlotUI& slotUI) {
  SlotUIModule::OnInitSlotUI(slotUI);
  Lumora::Instance().Model->MegaWheel.Gauge.Subscribe(this, &MegaWheelWidget::ShowGauge);
  SetFoldedOut(false);
}

void MegaWheelWidget::SpinStateFromIdle() { _popupButton->SetInteractable(false); }

void MegaWheelWidget::NormalIdleState() { _popupButton->SetInteractable(true); }

void MegaWheelWidget::ShowGauge(float percent) {
  const bool claimable = Lumora::Instance().Model->MegaWheel.Claimable;
  _anim->SetBool("isMax", claimable);
  // Claimable decides the text, not the number: a claimable wheel reads MAX at whatever
  // percentage, while 62.5 otherwise reads 62.5%.
  _sliderText->SetText(claimable ? "MAX" : fmt::format("{}%", percent));
  _slider->SetValue(percent / 100);
}

void MegaWheelWidget::SetFoldedOut(bool out) {
  _anim->SetBool("IsOpen", out);
  // The buttons swap places, so the one on show is the one that changes the state.
  _closeButton->SetNodeActive(out);
  _openButton->SetNodeActive(!out);
}

}  // namespace lumora
