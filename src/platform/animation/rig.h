#pragma once

#include <array>
#include <bitset>
#include <deque>
#include <string>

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
  void Overlay(const Keyframes& clip, float time);
  // Together with other clips, the weights adding up to 1.
  void Blend(const Keyframes& clip, float time, float weight);
  void Apply();

 private:
  struct Joint {
    std::string path;
    Ref<Bone> bone;
    Pose next;
  };

  Pose& NextPoseOf(const std::string& path, size_t& hint);

  Node& m_root;
  std::deque<Joint> m_joints;  // Applying may activate a node whose code adds one.
};

}  // namespace lumora
