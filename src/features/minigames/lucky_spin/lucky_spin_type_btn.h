#pragma once

#include "features/minigames/lucky_spin/lucky_spin_model.h"
#include "platform/scene/node.h"

namespace lumora {

class LuckySpinPopup;

// The four looks of a stake's button: selected or not, for gems or for money.
class LuckySpinTypeBtn {
 public:
  LuckySpinTypeBtn(LuckySpinPopup& parent, LuckySpinType type);

  // Decides the look, whatever the server asks for the stake.
  int UseGemNumber() const;
  void Show(LuckySpinType selected, int gems) const;

 private:
  LuckySpinType _type;
  Ref<Node> OnBtn;
  Ref<Node> OffBtn;
  Ref<Node> OnCashBtn;
  Ref<Node> OffCashBtn;
};

}  // namespace lumora
