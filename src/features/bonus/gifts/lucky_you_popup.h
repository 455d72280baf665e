#pragma once

#include "features/bonus/gifts/gift_popup.h"

namespace lumora {

class NumberCount;

// Coins out of the blue, in a slot game only. The server has booked them, so nothing is claimed.
class LuckyYouPopup final : public GiftPopup {
 public:
  void Bind(Binder& b) override;

 private:
  Routine Ready() override;
  void OpenAction() override;
  Routine CollectCoroutine() override;

  Ref<NumberCount> _coinText;
  Coins _coin = 0;
};

}  // namespace lumora
