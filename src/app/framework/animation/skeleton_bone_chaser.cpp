/*
 * Makes a set of nodes follow one bone of a skeleton. `OnStart` records where each node stands and
 * looks up the bone, and a routine then places the nodes anew each frame until it is stopped. The
 * start and stop methods are registered as handlers, so templates can call them by name.
 */
#include "app/framework/animation/skeleton_bone_chaser.h"

#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(SkeletonBoneChaser);

void SkeletonBoneChaser::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("m_SkeletonAnimation", m_SkeletonAnimation);
  b.Field("m_SkeletonGraphic", m_SkeletonGraphic);
  b.Field("m_BoneName", m_BoneName);
  b.Field("m_ChaseObject", m_ChaseObject);
  b.Field("m_ChaseType", m_ChaseType);
  b.Field("m_IsChaseScale", m_IsChaseScale);
  b.Field("m_OnlyShowChasing", m_OnlyShowChasing);
  b.Handler("StartChaseBonePosition", &SkeletonBoneChaser::StartChaseBonePosition);
  b.Handler("StopChaseBonePosition", &SkeletonBoneChaser::StopChaseBonePosition);
}

void SkeletonBoneChaser::OnStart() {
  for (const Ref<Node>& follower : m_ChaseObject) {
    // `Chase` pairs these with the followers by index, so the list of followers must not grow
    // after the start.
    m_OriObjectPositon.push_back(follower->LocalPosition());
  }
  ShowFollowers(false);
  const Ref<Skeleton> skeleton = m_SkeletonGraphic ? m_SkeletonGraphic : m_SkeletonAnimation;
  if (skeleton) m_Bone = skeleton->FindBone(m_BoneName);
}

void SkeletonBoneChaser::StartChaseBonePosition() {
  // Without a bone of that name nothing starts, and followers hidden in `OnStart` stay hidden.
  if (m_Bone) StartRoutine(Chase());
}

void SkeletonBoneChaser::StopChaseBonePosition() {
  ShowFollowers(false);
  StopAllRoutines();
}

void SkeletonBoneChaser::ShowFollowers(bool shown) const {
  // Unless `m_OnlyShowChasing` is set, the followers' visibility is left alone.
  if (!m_OnlyShowChasing) return;
  for (const Ref<Node>& follower : m_ChaseObject) follower->SetActive(shown);
}

Routine SkeletonBoneChaser::Chase() {
  ShowFollowers(true);
  while (m_Bone) {
    for (size_t i = 0; i < m_ChaseObject.size(); ++i) {
      Follow(*m_ChaseObject[i], Vec2(m_OriObjectPositon[i]));
    }
    co_await NextFrame();
  }
}

void SkeletonBoneChaser::Follow(Node& follower, Vec2 offset) const {
  const Node& skeleton = (m_SkeletonAnimation ? m_SkeletonAnimation : m_SkeletonGraphic)->GetNode();
  const Vec2 bone(skeleton.ToLocal(m_Bone->WorldPosition()));
  // The offset is added in the skeleton's own space, so it turns and scales with the skeleton.
  Vec3 position = skeleton.ToWorld(Vec3(bone + offset, 0));
  if (m_ChaseType == ChaseType::NEITHER || m_ChaseType == ChaseType::ONLY_X) position.x = offset.x;
  if (m_ChaseType == ChaseType::NEITHER || m_ChaseType == ChaseType::ONLY_Y) position.y = offset.y;

  if (m_SkeletonAnimation) {
    follower.SetWorldPosition(position);
  } else {
    follower.SetLocalPosition(position);
  }
  // Takes the bone's own scale in x and y, without that of its parents, and holds z at 1.
  if (m_IsChaseScale) follower.SetLocalScale(Vec3(Vec2(m_Bone->LocalScale()), 1));
}

}  // namespace lumora
