#include "account/friends/friends_profile.h"

#include "account/friends/friends_active_indicator.h"
#include "account/friends/friends_popup_my.h"
#include "app/core/lumora.h"
#include "app/core/popups/lm_popup_manager.h"
#include "lobby/icons/icon_avatar.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

constexpr float kFadeSeconds = 0.2f;

}  // namespace

LUMORA_COMPONENT(FriendsProfile);

void FriendsProfile::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_unfriendButton", _unfriendButton);
  b.Field("_closeButton", _closeButton);
  b.Field("_avatar", _avatar);
  b.Field("_activeIndicator", _activeIndicator);
  b.Field("_txtName", _txtName);
  b.Field("_txtLevel", _txtLevel);
  b.Field("_txtFriends", _txtFriends);
  b.Field("_txtGifts", _txtGifts);
}

void FriendsProfile::OnCreate() {
  _group = GetNode().Get<CanvasGroup>();
  _parentPopup = GetNode().GetInParents<FriendsPopupMy>();
  _unfriendButton->onClick.Subscribe(this, &FriendsProfile::AskToRemove);
  _closeButton->onClick.Subscribe(this, &FriendsProfile::Close);
}

void FriendsProfile::Open(const MyFriendsDTO& dto) {
  SetNodeActive(true);
  _dto = dto;
  _group->SetAlpha(0);
  FadeTo(_group, 1, kFadeSeconds);
  _avatar->UpdateIcon(dto.avatarID, dto.picture);
  _activeIndicator->Show(dto.active, dto.loginSeconds);
  _txtName->SetText(dto.userName);
  _txtLevel->SetText(std::to_string(dto.level));
  _txtFriends->SetText(std::to_string(dto.friends));
  _txtGifts->SetText(std::to_string(dto.gifts));
}

void FriendsProfile::Close() {
  KillTweens(_group);
  _group->SetAlpha(0);
  SetNodeActive(false);
}

void FriendsProfile::AskToRemove() {
  Lumora::Instance().Popup->OpenSystemConfirm(
      "Are you sure you want to exclude this\nuser from your friends?", "Yes", "No",
      "Exclude from friends", {this, &FriendsProfile::Remove}, LMPopupManager::kNoDim);
}

void FriendsProfile::Remove() {
  _parentPopup->Delete({_dto.userID}, {this, &FriendsProfile::Close});
}

}  // namespace lumora
