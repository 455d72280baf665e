#include "account/shop/purchase_alert_popup.h"

#include "account/common/inbox_claim.h"
#include "account/common/reward_text.h"
#include "app/core/constants.h"
#include "app/core/model/shop_category.h"
#include "app/core/text/emoji_font_util.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace lumora {

LUMORA_COMPONENT(PurchaseAlertPopup);

void PurchaseAlertPopup::Bind(Binder& b) {
  CustomPopup::Bind(b);
  b.Field("_titleArr", _titleArr);
  b.Field("_successText", _successText);
  b.Field("_otherText", _otherText);
}

void PurchaseAlertPopup::SetArguments(const PurchaseAlertArguments& arguments) {
  using enum PurchaseAlertArguments::Outcome;
  switch (arguments.outcome) {
    case Success: return PurchaseSuccess(arguments.productInfo, arguments.reward);
    case Fail: return PurchaseFail();
    case Pending: return PurchasePending();
  }
}

void PurchaseAlertPopup::PurchaseSuccess(const ProductInfo& productInfo,
                                         const InboxReward& reward) {
  OnCloseComplete.Subscribe(this, [this, reward] { AddReward(reward); });
  Show(AlertType::Success, GetRewardText(productInfo.category, reward));
}

void PurchaseAlertPopup::PurchaseFail() {
  Show(AlertType::Failure, Constants::Popups::PURCHASE_FAIL.message);
}

void PurchaseAlertPopup::PurchasePending() {
  Show(AlertType::Pending, Constants::Popups::PURCHASE_PENDING.message);
}

void PurchaseAlertPopup::Show(AlertType type, std::string text) {
  const bool isSuccess = type == AlertType::Success;
  (isSuccess ? _successText : _otherText)->SetText(std::move(text));
  _successText->SetNodeActive(isSuccess);
  _otherText->SetNodeActive(!isSuccess);
  for (size_t i = 0; i < _titleArr.size(); ++i) {
    _titleArr[i]->SetNodeActive(i == static_cast<size_t>(type));
  }
}

std::string PurchaseAlertPopup::GetRewardText(std::string_view category,
                                              const InboxReward& reward) {
  std::vector<std::string> lines = RewardParts(reward);
  const bool isCounted = category == CategoryText(ShopCategory::Bingo) ||
                         category == CategoryText(ShopCategory::DailySpin);
  if (isCounted && reward.count > 0) {
    lines.push_back(EmojiFontUtil::GetBingo(std::to_string(reward.count)));
  }
  return JoinParts(lines, "\n");
}

void PurchaseAlertPopup::AddReward(const InboxReward& reward) {
  FlyReward(reward, _closeButton->GetNode());
}

}  // namespace lumora
