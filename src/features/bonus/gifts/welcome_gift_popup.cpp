/*
 * Puts the coins and gems of the entry into one line of text, and claims both under a single inbox
 * ID. The text is set in `Ready`, so opening only adds the sound.
 */
#include "features/bonus/gifts/welcome_gift_popup.h"

#include "account/common/reward_text.h"
#include "app/core/constants.h"
#include "framework/json/json_wrapper.h"
#include "framework/sound/sound_manager.h"
#include "framework/text/string_util.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"

namespace lumora {

using namespace JsonWrapper;

LUMORA_COMPONENT(WelcomeGiftPopup);

void WelcomeGiftPopup::Bind(Binder& b) {
  GiftPopup::Bind(b);
  b.Field("_rewardCoinText", _rewardCoinText);
}

Routine WelcomeGiftPopup::Ready() {
  const Json data = EntryData();
  _rewardInfo = {.Coin = GetULong(data, "coins"),
                 .InboxID = GetInt(data, "inboxID"),
                 .Gem = GetInt(data, "gems")};

  std::vector<std::string> parts;
  // Each amount above zero adds a part: with coins and gems there are two, joined by two spaces;
  // with coins alone there is no trailing gap.
  if (_rewardInfo.Coin > 0) parts.push_back("<sprite=0>" + StringUtil::ToComma(_rewardInfo.Coin));
  if (_rewardInfo.Gem > 0) parts.push_back("<sprite=1>" + StringUtil::ToComma(_rewardInfo.Gem));
  _rewardCoinText->SetText(JoinParts(parts, "  "));
  // Needs both an ID to claim by and something to show.
  _isReady = _rewardInfo.InboxID > 0 && !parts.empty();
  co_return;
}

void WelcomeGiftPopup::OpenAction() {
  SoundManager::Instance().PlayFX(Constants::Sound::COMMON_POPUP);
  GiftPopup::OpenAction();
}

}  // namespace lumora
