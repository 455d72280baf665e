#pragma once

#include "platform/tweens/ease.h"
#include "slot/app/screen/slot_ui_module.h"

namespace lumora {

class CanvasGroup;

// The bottom bar ("Prefabs/SlotBottomUI"). Its spin button is "SpinButtons/Spin".
class SlotBottomUI : public SlotUIModule {
 public:
  void OnBottomUiActive(bool value, float duration) override;

  // Both act at once, whatever the duration.
  void Show(float /*duration*/ = 0, Ease = Ease::Linear) { SetShown(true); }
  void Hide(float /*duration*/ = 0, Ease = Ease::Linear) { SetShown(false); }

 protected:
  void OnCreate() override;

 private:
  void SetShown(bool shown);

  Ref<CanvasGroup> m_group;
};

// A widget that the hub hands the bottom bar before it shows the widget.
class IBottomBarUser {
 public:
  virtual void SetSlotBottomUI(SlotBottomUI& bottomUI) = 0;

 protected:
  ~IBottomBarUser() = default;
};

}  // namespace lumora
