#pragma once

#include "features/bonus/gifts/gift_popup.h"

namespace lumora {

class Text;

// The coins and gems that greet a new player.
class WelcomeGiftPopup final : public GiftPopup {
 public:
  struct RewardInfo {
    Coins Coin = 0;
    int InboxID = 0;
    int Gem = 0;
  };

  void Bind(Binder& b) override;

 private:
  Routine Ready() override;
  void OpenAction() override;
  Routine CollectCoroutine() override {
    return ClaimAndClose(_rewardInfo.InboxID, Closing::AtTakeOff);
  }

  Ref<Text> _rewardCoinText;
  RewardInfo _rewardInfo;
};

}  // namespace lumora
