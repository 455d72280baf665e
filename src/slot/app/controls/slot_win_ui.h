/*
 * Declares the module that displays a win and remembers its amount.
 */
#pragma once

#include "slot/app/screen/slot_ui_module.h"

namespace lumora {

class NumberCount;

// The win counter.
class SlotWinUI : public SlotUIModule {
 public:
  void Bind(Binder& b) override;
  void OnInitSlotUI(SlotUI& slotUI) override;
  void OnWinSpin(Coins win, float duration) override;

  // Is 0 before the first spin's win, and again after a spin without one.
  Coins LastWin() const { return m_lastWin; }

 private:
  Ref<NumberCount> m_counter;
  Coins m_lastWin = 0;
};

}  // namespace lumora
