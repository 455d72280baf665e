#include "account/inbox/coming_soon_rows.h"

#include "app/core/lumora.h"
#include "app/core/popups/lm_popup_manager.h"
#include "app/core/text/emoji_font_util.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

constexpr float kNoticeSeconds = 1;
constexpr Coins kSampleReward = 123456;

void OnClick() {
  Lumora::Instance().Popup->OpenSystemNoti("coming soon", kNoticeSeconds, "WARNING");
}

}  // namespace

LUMORA_COMPONENT(InboxFBConnection);
LUMORA_COMPONENT(InboxTTL);

void InboxFBConnection::Bind(Binder& b) {
  InboxRow::Bind(b);
  b.Field("_collectButton", _collectButton);
  b.Field("_reward", _reward);
}

void InboxFBConnection::OnCreate() {
  _collectButton->onClick.Subscribe(this, OnClick);
  _reward->SetText(EmojiFontUtil::GetCoins(kSampleReward));
}

void InboxTTL::Bind(Binder& b) {
  InboxRow::Bind(b);
  b.Field("_readaButton", _readaButton);
}

void InboxTTL::OnCreate() { _readaButton->onClick.Subscribe(this, OnClick); }

}  // namespace lumora
