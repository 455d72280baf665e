/*
 * Runs one congratulation from its filled-in texts to its payout. `Play` stores the callbacks,
 * fills the avatar and name, and opens the animator's flag, while `ClaimCoroutine` later pays and
 * drops that flag. The handlers bound by name let the animation report its progress back to
 * whoever called `Play`.
 */
#include "account/broadcast/broadcast_ui_congrat_item.h"

#include "account/common/inbox_claim.h"
#include "app/framework/extensions/ui_rect_extension.h"
#include "lobby/icons/icon_avatar.h"
#include "platform/animation/animator.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

constexpr float kShownSeconds = 2.5f;

}  // namespace

LUMORA_COMPONENT(BroadCastUICongratItem);

void BroadCastUICongratItem::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_avatar", _avatar);
  b.Field("_userName", _userName);
  b.Handler("StartDisappear", &BroadCastUICongratItem::StartDisappear);
  b.Handler("CompleteDisappear", &BroadCastUICongratItem::CompleteDisappear);
}

void BroadCastUICongratItem::OnCreate() { _anim = GetNode().Get<Animator>(); }

void BroadCastUICongratItem::SetIndex(int index, float y) {
  Index = index;
  UIRectExtension::SetY(GetNode(), y);
}

void BroadCastUICongratItem::Play(const BroadCastUICongrat::CongDTO& dto,
                                  ItemCallback onStartDisappear, ItemCallback onCompleteDisappear) {
  // Both callbacks are stored before the animation opens, because its handlers call them
  // unchecked.
  _onStartDisappear = std::move(onStartDisappear);
  _onCompleteDisappear = std::move(onCompleteDisappear);
  _userName->SetText(dto.userName);
  _avatar->UpdateIcon(dto.avatarID, dto.picture);
  _anim->SetBool("isopen", true);
  StartRoutine(ClaimCoroutine(dto.reward));
}

// Takes the reward by value: the routine outlives the call to `Play`, and `dto` is only a
// reference there.
Routine BroadCastUICongratItem::ClaimCoroutine(Json reward) {
  co_await Seconds(kShownSeconds);
  // The reward takes off from the avatar before the flag starts the slide out.
  FlyReward(InboxReward::From(reward), _avatar->GetNode());
  _anim->SetBool("isopen", false);
}

}  // namespace lumora
