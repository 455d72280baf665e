#pragma once

#include <vector>

#include "framework/counting/animated_number_count.h"
#include "slot/app/screen/slot_ui_module.h"
#include "slot/engine/model/spin_result.h"

namespace lumora {

// Shows the model's `progs`, one amount on each text. The first amounts are written at once, and
// later ones are counted to.
class JackpotHUD : public SlotUIModule {
 public:
  void Bind(Binder& b) override;
  void OnInitSlotUI(SlotUI& slotUI) override;

 protected:
  // Called for each tier that has both a text and an amount.
  virtual void ShowAmount(int tier, Coins amount, bool isFirst);

  std::vector<Ref<AnimatedNumberCount>> m_JackpotTxtArray;

 private:
  void OnProgs(const Progs& progs);

  bool m_IsFirst = true;
};

}  // namespace lumora
