#pragma once

#include <string>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/scene/component.h"

namespace lumora {

class Skeleton;

// Makes nodes follow a bone, each offset by the local position that it had at the start.
class SkeletonBoneChaser final : public Component {
 public:
  // Named for the coordinates that do not follow, except that `BOTH` follows in both.
  enum class ChaseType { BOTH, NEITHER, ONLY_X, ONLY_Y };

  void Bind(Binder& b) override;

  // Does nothing when the skeleton has no bone of that name.
  void StartChaseBonePosition();
  void StopChaseBonePosition();

 private:
  void OnStart() override;
  Routine Chase();
  void Follow(Node& follower, Vec2 offset) const;
  void ShowFollowers(bool shown) const;

  Ref<Skeleton> m_SkeletonAnimation;  // In the world: followers are given world positions.
  Ref<Skeleton> m_SkeletonGraphic;    // On a canvas: followers are given local positions.
  std::string m_BoneName;
  std::vector<Ref<Node>> m_ChaseObject;
  ChaseType m_ChaseType = ChaseType::BOTH;
  bool m_IsChaseScale = false;
  bool m_OnlyShowChasing = false;

  Ref<Node> m_Bone;
  std::vector<Vec3> m_OriObjectPositon;
};

}  // namespace lumora
