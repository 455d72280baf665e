#pragma once

#include <vector>

#include "slot/app/screen/slot_ui_module.h"

namespace lumora {

class Button;

// A part of the top bar that drops a panel over the reels, and takes it back when a spin starts.
class ITopBarPanel {
 public:
  virtual void SpinStateFromIdle() = 0;

 protected:
  ~ITopBarPanel() = default;
};

// Locks the top bar while the reels turn. The hub adds it to the bar.
class SlotTopUI : public SlotUIModule {
 public:
  void OnInitSlotUI(SlotUI& slotUI) override;
  void SpinStateFromIdle() override;
  void NormalIdleState() override;

  // Leaves out the buttons that are tagged "EnableButtonWhenSpin".
  void DisableButtons();
  void EnableButtons();

 private:
  std::vector<Ref<Button>> m_buttons;
  std::vector<Ref<ITopBarPanel>> m_panels;
};

}  // namespace lumora
