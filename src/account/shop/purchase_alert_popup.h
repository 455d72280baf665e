#pragma once

#include <string>
#include <vector>

#include "app/core/popups/popup_arguments.h"
#include "app/framework/popups/custom_popup.h"

namespace lumora {

class Image;
class Text;

// Tells how a purchase ended. After a success the reward flies to the counters once it has closed.
class PurchaseAlertPopup final : public CustomPopup, public TakesArguments<PurchaseAlertArguments> {
 public:
  enum class AlertType { Failure, Success, Pending };

  void Bind(Binder& b) override;
  void SetArguments(const PurchaseAlertArguments& arguments) override;

  void PurchaseSuccess(const ProductInfo& productInfo, const InboxReward& reward);
  void PurchaseFail();
  void PurchasePending();

  // A line for each thing that was received. `category` is the product's.
  static std::string GetRewardText(std::string_view category, const InboxReward& reward);

 private:
  void Show(AlertType type, std::string text);
  void AddReward(const InboxReward& reward);

  std::vector<Ref<Image>> _titleArr;  // By `AlertType`.
  Ref<Text> _successText;
  Ref<Text> _otherText;
};

}  // namespace lumora
