#pragma once

#include "slot/app/screen/slot_ui_module.h"

namespace lumora {

class NumberCount;

// Counts a game's own free spins. Each of its parts is optional.
class SlotFreeSpinUI : public SlotUIModule {
 public:
  void Bind(Binder& b) override;
  void OnInitSlotUI(SlotUI& slotUI) override;
  void OnFreespinActive(bool value) override;
  void OnFreespinProgress(int current, int total) override;

 protected:
  Ref<Node> m_content;
  Ref<NumberCount> m_currentCounter;
  Ref<NumberCount> m_remainingCounter;
  Ref<NumberCount> m_totalCounter;

  int m_current = 0;
  int m_remaining = 0;
  int m_total = 0;
};

}  // namespace lumora
