#include "account/friends/friends_popup_req_item.h"

#include "account/friends/friends_active_indicator.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"

namespace lumora {
namespace {

constexpr float kSlideSeconds = 0.2f;
constexpr float kFadeSeconds = 0.3f;

}  // namespace

LUMORA_COMPONENT(FriendsPopupReqItem);

void FriendsPopupReqItem::Bind(Binder& b) {
  InfinityBaseItem::Bind(b);
  BindLabels(b);
  b.Field("_friendsCount", _friendsCount);
  b.Field("_activeIndicator", _activeIndicator);
  b.Field("_acceptButton", _acceptButton);
  b.Field("_refuseButton", _refuseButton);
}

void FriendsPopupReqItem::Init(FriendsPopupRequest& view) {
  _parentPopup = view;
  _group = GetNode().Get<CanvasGroup>();
  _acceptButton->onClick.Subscribe(this, &FriendsPopupReqItem::Accept);
  _refuseButton->onClick.Subscribe(this, &FriendsPopupReqItem::Refuse);
}

void FriendsPopupReqItem::UpdateItem() {
  KillTweens(_group);
  _group->SetAlpha(1);
  _group->interactable = true;
  DTO = _parentPopup->GetDTO(Index());
  ShowLabels(DTO);
  _friendsCount->SetText(std::to_string(DTO.friends));
  _activeIndicator->Show(DTO.active, DTO.loginSeconds);
}

void FriendsPopupReqItem::SetPosition(Vec3 position) {
  KillTweens(GetNode());
  InfinityBaseItem::SetPosition(position);
}

void FriendsPopupReqItem::MovePosition(Vec3 position) {
  KillTweens(GetNode());
  MoveTo(GetNode(), position, kSlideSeconds).Ease(Ease::InQuad);
}

void FriendsPopupReqItem::Remove(Callback<InfinityBaseItem&> callback) {
  DTO = {};
  _group->interactable = false;
  FadeTo(_group, 0, kFadeSeconds).Ease(Ease::OutCubic).OnComplete({this, [this, callback] {
                                                                     InfinityBaseItem::Remove(
                                                                         callback);
                                                                   }});
}

}  // namespace lumora
