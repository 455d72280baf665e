/*
 * Shows a gift of coins or gems and claims it from the inbox when it is collected. `Ready` reads
 * the entry and marks the popup ready only if it found a reward of a known type. `OpenAction` then
 * chooses the icon and the amount's text by that type.
 */
#include "features/bonus/gifts/free_gift_popup.h"

#include "app/core/text/emoji_font_util.h"
#include "framework/json/json_wrapper.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"

namespace lumora {

using namespace JsonWrapper;

LUMORA_COMPONENT(FreeGiftPopup);

void FreeGiftPopup::Bind(Binder& b) {
  GiftPopup::Bind(b);
  b.Field("_rewardImageArr", _rewardImageArr);
  b.Field("_titleText", _titleText);
  b.Field("_rewardText", _rewardText);
}

Routine FreeGiftPopup::Ready() {
  SetData();
  _isReady = _rewardType != RewardType::None;
  co_await NextFrame();
}

void FreeGiftPopup::SetData() {
  const Json data = EntryData();
  _inboxID = GetInt(data, "inboxID");
  _title = GetString(data, "title");

  const Json& reward = GetObject(data, "reward");
  // Reset first, so that an entry with neither key cannot keep the type of an earlier one and pass
  // for ready.
  _rewardType = RewardType::None;
  // Coins take precedence: an entry with 100 coins and 5 gems is shown as 100 coins.
  if (HasKey(reward, "coins")) {
    _rewardType = RewardType::Coin;
    _amount = GetULong(reward, "coins");
  } else if (HasKey(reward, "gems")) {
    _rewardType = RewardType::Gem;
    _amount = GetULong(reward, "gems");
  }
}

void FreeGiftPopup::OpenAction() {
  GiftPopup::OpenAction();
  const bool isGem = _rewardType == RewardType::Gem;
  SetIcon(isGem ? 1 : 0);
  _rewardText->SetText(isGem ? EmojiFontUtil::GetGem(static_cast<int>(_amount))
                             : EmojiFontUtil::GetCoins(_amount));
  _titleText->SetText(_title);
}

void FreeGiftPopup::SetIcon(size_t index) {
  for (size_t i = 0; i < _rewardImageArr.size(); ++i) _rewardImageArr[i]->SetActive(i == index);
}

}  // namespace lumora
