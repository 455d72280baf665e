/*
 * Plays a skeleton animation after an animator state is entered. Entry arms a countdown, the
 * update hook runs it down and then starts the track, and leaving the state early cancels a
 * pending start. Deactivation resets only a skeleton on a canvas.
 */
#include "app/framework/animation/skeleton_smb.h"

#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "platform/ui/canvas.h"

namespace lumora {
namespace {

bool IsOnCanvas(const Skeleton& skeleton) {
  return static_cast<bool>(skeleton.GetNode().GetInParents<Canvas>());
}

// The node's own; else the first below it, those in the world before those on a canvas.
Ref<Skeleton> FindSkeleton(const Node& node) {
  if (const Ref<Skeleton> own = node.Get<Skeleton>()) return own;
  for (const Ref<Skeleton>& skeleton : node.GetAllInChildren<Skeleton>()) {
    if (!IsOnCanvas(*skeleton)) return skeleton;
  }
  return node.GetInChildren<Skeleton>();
}

}  // namespace

LUMORA_COMPONENT(SkeletonSMB);

void SkeletonSMB::Bind(Binder& b) {
  AbstractSMB::Bind(b);
  b.Field("trackIndex", trackIndex);
  b.Field("animationName", animationName);
  b.Field("loop", loop);
  b.Field("timeScale", timeScale);
  b.Field("delayFrame", delayFrame);
}

void SkeletonSMB::OnSLStateEnter(Animator& animator, const StateInfo&) {
  // The search runs once per instance, even when it finds nothing.
  if (!std::exchange(_founded, true)) _anim = FindSkeleton(animator.GetNode());
  // With a delay of 2, two updates count down and the third plays; with 0 the first update plays.
  // An empty name leaves nothing pending.
  _remainFrame = animationName.empty() ? std::nullopt : std::optional(delayFrame);
}

void SkeletonSMB::UpdateHook() {
  if (!_remainFrame) return;
  if (*_remainFrame > 0) {
    --*_remainFrame;
    return;
  }
  _remainFrame.reset();
  if (_anim) _anim->Play(animationName, loop, trackIndex)->timeScale = timeScale;
}

void SkeletonSMB::OnDeactivate() {
  if (!_anim || !IsOnCanvas(*_anim)) return;
  _anim->ClearTracks();
  _anim->SetToSetupPose();
}

}  // namespace lumora
