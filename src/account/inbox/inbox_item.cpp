#include "account/inbox/inbox_item.h"

#include "account/inbox/inbox_look.h"
#include "account/inbox/inbox_popup.h"
#include "app/core/constants.h"
#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "app/core/text/emoji_font_util.h"
#include "app/framework/lists/infinity_scroll_view.h"
#include "app/framework/widgets/async_button.h"
#include "framework/sound/sound_manager.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

constexpr float kFadeSeconds = 0.3f;

}  // namespace

LUMORA_COMPONENT(InboxItem);

void InboxItem::Bind(Binder& b) {
  InboxRow::Bind(b);
  b.Field("_icon", _icon);
  b.Field("_message", _message);
  b.Field("_subMessage", _subMessage);
  b.Field("_singleRewards", _singleRewards);
  b.Field("_collectButton", _collectButton);
  b.Field("_connectButton", _connectButton);
  b.Field("_readButton", _readButton);
  b.Field("_bg", _bg);
  b.Field("_bgPurple", _bgPurple);
  b.Field("_bgBlue", _bgBlue);
  b.Field("_bgRed", _bgRed);
  b.Field("_bgYellow", _bgYellow);
}

void InboxItem::OnCreate() {
  _group = GetNode().Get<CanvasGroup>();
  _collectButton->AsyncJob = [this] { return ClaimItem(); };
  _connectButton->onClick.Subscribe(this, &InboxItem::ClickConnectFB);
  _readButton->onClick.Subscribe(this, &InboxItem::ClickRead);
}

void InboxItem::UpdateItem() {
  KillTweens(GetNode());
  // A removal that is cut short here would leave the list locked.
  if (KillTweens(_group) > 0) SetScrolling(true);
  _group->SetAlpha(1);
  _group->interactable = true;

  Info = Lumora::Instance().Model->Inbox.Get(Index());
  if (!Info) return;
  UpdateIconAndBG();
  UpdateContents();
}

void InboxItem::UpdateIconAndBG() {
  const InboxLook look = InboxLook::Of(*Info);
  _icon->UpdateIcon(look.icon);
  switch (look.background) {
    case InboxLook::Background::Red: return _bg->SetPicture(_bgRed);
    case InboxLook::Background::Purple: return _bg->SetPicture(_bgPurple);
    case InboxLook::Background::Blue: return _bg->SetPicture(_bgBlue);
    case InboxLook::Background::Yellow: return _bg->SetPicture(_bgYellow);
  }
}

void InboxItem::UpdateContents() {
  _message->SetText(Info->Content);
  if (Info->Category != InboxModel::CAT_NOTICE) {
    ShowButton(*_collectButton);
    _subMessage->SetText(InboxSummary(*Info));
  } else if (Info->SubCategory == InboxModel::SCAT_FBCONNECT) {
    ShowButton(*_connectButton);
    _subMessage->SetText("Get Huge Bonuses");
    _singleRewards->SetText(EmojiFontUtil::GetCoins(Info->Reward.coins));
  } else if (Info->SubCategory == InboxModel::SCAT_REPLY) {
    ShowButton(*_readButton);
  }
}

// Shows one of the three buttons, and the texts that go with it.
void InboxItem::ShowButton(const Component& shown) {
  _collectButton->SetNodeActive(&shown == _collectButton.Get());
  _connectButton->SetNodeActive(&shown == _connectButton.Get());
  _readButton->SetNodeActive(&shown == _readButton.Get());
  _subMessage->SetNodeActive(&shown != _readButton.Get());
  _singleRewards->SetNodeActive(&shown == _connectButton.Get());
}

void InboxItem::Remove(Callback<InfinityBaseItem&> callback) {
  _group->interactable = false;
  SetScrolling(false);
  Unplace();
  const auto remove = [this, callback] {
    InboxRow::Remove(callback);
    SetScrolling(true);
  };
  FadeTo(_group, 0, kFadeSeconds).Ease(Ease::OutCubic).OnComplete({this, remove});
}

void InboxItem::SetScrolling(bool enabled) {
  GetInfinityScrollView()->scrollRect->SetEnabled(enabled);
}

void InboxItem::ClickCollect() {
  SoundManager::Instance().PlayFX(Constants::Sound::COMMON_COLLECT);
  TriggerEvent();
}

Routine InboxItem::ClaimItem() {
  _isClaimComplete = false;
  ClickCollect();
  co_await Until([this] { return _isClaimComplete; });
}

Node& InboxItem::RewardStart() const { return _collectButton->GetNode(); }

Vec3 InboxItem::GetRewardStartPos() const { return RewardStart().WorldPosition(); }

void InboxItem::ClickConnectFB() {
  CloseInbox();
  Lumora::Instance().Popup->OpenFBConnect();
}

void InboxItem::ClickRead() {
  Observable<int>& badge = Lumora::Instance().Model->Inbox.IndicateCount;
  badge.Set(badge.Get() - 1);
  CloseInbox();
  Lumora::Instance().Popup->OpenNeedHelp();
}

void InboxItem::CloseInbox() { GetNode().GetInParents<InboxPopup>()->Close(); }

}  // namespace lumora
