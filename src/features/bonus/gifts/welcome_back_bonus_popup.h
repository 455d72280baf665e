#pragma once

#include "features/bonus/gifts/gift_popup.h"

namespace lumora {

class NumberCount;

// Coins for a player who has been away.
class WelcomeBackBonusPopup final : public GiftPopup {
 public:
  void Bind(Binder& b) override;

 private:
  Routine Ready() override;
  void OpenAction() override;
  Routine CollectCoroutine() override { return ClaimAndClose(_inboxID, Closing::AtTakeOff); }

  Ref<NumberCount> _rewardText;
  Coins _coin = 0;
  int _inboxID = 0;
};

}  // namespace lumora
