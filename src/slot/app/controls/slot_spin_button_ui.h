/*
 * Declares a module with two buttons that is driven by the hooks of SlotUIModule, for idle, free
 * spins and whether each button may be used.
 */
#pragma once

#include "platform/render/picture.h"
#include "slot/app/screen/slot_ui_module.h"

namespace lumora {

class Button;
class Image;

// The spin button, and the stop button that covers it during a spin.
class SlotSpinButtonUI : public SlotUIModule {
 public:
  // Pictures that are swapped together. Normal play and free spins each have a set, bound under
  // its own name.
  struct StopLook {
    void Bind(Binder& b);

    Picture face;
    Picture pressed;
    Picture caption;
  };

  void Bind(Binder& b) override;

  void OnInitSlotUI(SlotUI& slotUI) override;
  void OnFreespinActive(bool value) override;
  void StopButtonInteractable(bool value) override;
  void SpinButtonInteractable(bool value) override;
  void SpinStateFromIdle() override;
  void NormalIdleState() override;

 private:
  Ref<Button> m_spinButton;
  Ref<Button> m_stopButton;
  Ref<Image> m_stopFace;
  Ref<Image> m_stopPressed;
  Ref<Image> m_stopCaption;
  StopLook m_normalLook;
  StopLook m_freeSpinLook;
};

}  // namespace lumora
