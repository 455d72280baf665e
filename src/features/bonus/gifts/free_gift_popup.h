#pragma once

#include <string>
#include <vector>

#include "features/bonus/gifts/gift_popup.h"

namespace lumora {

class Text;

// Coins or gems, under a title of the server's.
class FreeGiftPopup final : public GiftPopup {
 public:
  enum class RewardType { None, Coin, Gem };

  void Bind(Binder& b) override;

 private:
  Routine Ready() override;
  void OpenAction() override;
  Routine CollectCoroutine() override { return ClaimAndClose(_inboxID, Closing::AtLanding); }

  void SetData();
  void SetIcon(size_t index);

  std::vector<Ref<Node>> _rewardImageArr;  // Coins, then gems.
  Ref<Text> _titleText;
  Ref<Text> _rewardText;

  RewardType _rewardType = RewardType::None;
  int _inboxID = 0;
  uint64_t _amount = 0;
  std::string _title;
};

}  // namespace lumora
