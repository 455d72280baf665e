#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/animation/keyframes.h"
#include "platform/scene/object.h"

namespace lumora {

class Bone;
class Node;

// What clips make of one node. Positions and angles are added to the node's own, and scales and
// colours multiply them.
struct Pose {
  std::array<float, kChannelCount> values{};
  std::bitset<kChannelCount> isSet;
};

// Puts the nodes at and below one node into the poses of clips. In each frame, the clips that play
// are given and then applied; whatever none of them changes goes back to how it was.
class Rig {
 public:
  explicit Rig(Node& root) : m_root(root) {}
  ~Rig();

  // In place of what earlier clips say about the same channels.
  void Overlay(const AnimationClip& clip, float time);
  // Together with other clips, the weights adding up to 1.
  void Blend(const AnimationClip& clip, float time, float weight);
  void Apply();

 private:
  struct Joint {
    std::string path;
    Ref<Bone> bone;
    Pose next;
    bool posed = false;  // In the last frame applied.
  };

  // The joints of a clip's parts, in their order, and the key that each of its lines came to last,
  // part by part. The clip is held, so that no other can come to lie where it was.
  struct ClipJoints {
    AnimationClip clip;
    std::vector<Joint*> joints;
    std::vector<uint32_t> nextKeys;
  };
  static constexpr size_t kKnownClips = 4;

  Joint& JointAt(const std::string& path);
  ClipJoints& JointsOf(const AnimationClip& clip);

  Node& m_root;
  // Each apart, as applying may activate a node whose code adds one, and the clips point to them.
  std::vector<std::unique_ptr<Joint>> m_joints;
  std::array<ClipJoints, kKnownClips> m_clips;
  size_t m_nextClip = 0;
};

}  // namespace lumora
