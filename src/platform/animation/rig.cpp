#include "platform/animation/rig.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/render/renderer.h"
#include "platform/templates/binder.h"

namespace lumora {
namespace {

using Values = std::array<float, kChannelCount>;

constexpr int Index(Channel channel) { return static_cast<int>(channel); }
constexpr bool IsAdded(int channel) { return channel < Index(Channel::ScaleX); }
constexpr float Neutral(int channel) { return IsAdded(channel) ? 0 : 1; }

// What `Line::ValueAt` gives, without the call for a line that keeps one value, as many do.
float ValueOf(const Keyframes::Line& line, float time, uint32_t& nextKey) {
  return line.isLevel ? line.keys.front().value : line.ValueAt(time, nextKey);
}

}  // namespace

// Added to each node that a clip changes. It remembers the node's own values and combines the poses
// of all the rigs that reach it. A value that code changes meanwhile becomes the node's own.
class Bone final : public Tint {
 public:
  // A copy of the node starts without a pose.
  void Bind(Binder& b) override { Component::Bind(b); }

  void Forget(const Rig* rig) {
    if (std::erase_if(m_poses, [rig](const auto& each) { return each.first == rig; }) > 0) {
      m_isSteady = false;
    }
  }

  void SetPose(const Rig* rig, const Pose& pose) {
    // In most frames the node still shows what this bone gave it: nothing has become its own.
    const bool isUntouched = m_isSteady && IsUntouched();
    const bool isLast = !m_poses.empty() && m_poses.back().first == rig;
    // The same pose would be combined into the same values, which the node shows already.
    if (isUntouched && isLast && IsSame(m_poses.back().second, pose)) return;

    // A rig that poses the node alone, or last, keeps its place: the same as taking it out and
    // adding it again at the end.
    if (pose.isSet.any() && isLast) {
      m_poses.back().second = pose;
    } else {
      Forget(rig);
      if (pose.isSet.any()) m_poses.emplace_back(rig, pose);
    }
    if (m_poses.empty() && !m_posed) return;

    if (isUntouched) {
      // What the node shows equals what it was shown, channel by channel.
      const Values shown = m_shown;
      m_posed = !m_poses.empty();
      Combine();
      Show(shown);
      return;
    }
    const Values present = Present();
    if (!m_posed) {
      m_own = present;
    } else {
      // Without a branch, so that the channels are compared together.
      for (int i = 0; i < kChannelCount; ++i) {
        m_own[i] = present[i] != m_shown[i] ? present[i] : m_own[i];
      }
    }
    m_posed = !m_poses.empty();
    Combine();
    Show(present);
  }

 private:
  // Into what it shows.
  void Combine() {
    Values& values = m_shown;
    values = m_own;
    for (const auto& [rig, pose] : m_poses) {
      // Only the channels that the pose sets, in their order.
      for (unsigned long set = pose.isSet.to_ulong(); set != 0; set &= set - 1) {
        const int i = std::countr_zero(set);
        if (i == Index(Channel::Active)) {
          values[i] = pose.values[i];
        } else {
          values[i] = IsAdded(i) ? values[i] + pose.values[i] : values[i] * pose.values[i];
        }
      }
    }
    for (int i = Index(Channel::Red); i <= Index(Channel::Alpha); ++i)
      values[i] = Clamp01(values[i]);
  }

  // Bit for bit, all channels together.
  static bool IsSame(const Pose& a, const Pose& b) {
    uint32_t differs = 0;
    for (int i = 0; i < kChannelCount; ++i) {
      differs |= std::bit_cast<uint32_t>(a.values[i]) ^ std::bit_cast<uint32_t>(b.values[i]);
    }
    return differs == 0 && a.isSet == b.isSet;
  }

  // Since it was last shown, none of the node's placement setters was called, and its activity
  // and this tint's colour are as they were shown. Each channel of `Present()` then equals the one
  // shown, as no value shown is NaN, and the node holds either it or an equal value that it kept.
  bool IsUntouched() const {
    const Node& node = GetNode();
    const float active = node.IsActiveSelf() ? 1 : 0;
    return node.PlacementChanges() == m_shownChanges && active == m_shown[Index(Channel::Active)] &&
           std::memcmp(&color, &m_shown[Index(Channel::Red)], sizeof color) == 0;
  }

  // In the order of `Channel`.
  Values Present() const {
    const Node& node = GetNode();
    const Vec2 at = node.AnchoredPosition();
    const Vec3 turn = node.LocalRotation();
    const Vec3 scale = node.LocalScale();
    const float active = node.IsActiveSelf() ? 1 : 0;
    return {at.x,    at.y,    turn.x,  turn.y,  turn.z,  scale.x,
            scale.y, color.r, color.g, color.b, color.a, active};
  }

  // Setting the node's activity, last, may run code.
  void Show(const Values& present) {
    using enum Channel;
    const Values& values = m_shown;
    const auto value = [&](Channel channel) { return values[Index(channel)]; };
    const auto differs = [&](Channel first, Channel last) {
      return !std::equal(&values[Index(first)], &values[Index(last)] + 1, &present[Index(first)]);
    };
    Node& node = GetNode();
    if (differs(X, Y)) node.SetAnchoredPosition({value(X), value(Y)});
    if (differs(RotationX, RotationZ)) {
      node.SetLocalRotation({value(RotationX), value(RotationY), value(RotationZ)});
    }
    if (differs(ScaleX, ScaleY)) {
      node.SetLocalScale({value(ScaleX), value(ScaleY), node.LocalScale().z});
    }
    color = {value(Red), value(Green), value(Blue), value(Alpha)};
    // Before any code that the activity sets off could move the node.
    m_shownChanges = node.PlacementChanges();
    bool isNumber = true;
    for (const float each : values) isNumber &= each == each;
    m_isSteady = m_posed && isNumber;
    if (differs(Active, Active)) node.SetActive(value(Active) != 0);
  }

  std::vector<std::pair<const Rig*, Pose>> m_poses;
  Values m_own{};
  Values m_shown{};
  bool m_posed = false;
  // It shows the combination of its poses, and can tell whether the node was changed since.
  bool m_isSteady = false;
  uint32_t m_shownChanges = 0;  // The node's `PlacementChanges()` once shown.
};

LUMORA_COMPONENT(Bone);

Rig::~Rig() {
  for (const auto& joint : m_joints) {
    if (joint->bone) joint->bone->Forget(this);
  }
}

void Rig::Overlay(const AnimationClip& animation, float time) {
  ClipJoints& known = JointsOf(animation);
  const Keyframes& clip = animation.GetKeyframes();
  uint32_t* nextKey = known.nextKeys.data();
  for (size_t p = 0; p < known.joints.size(); ++p) {
    const Keyframes::Part& part = clip.parts[p];
    Pose& pose = known.joints[p]->next;
    for (const Keyframes::Line& line : part.lines) {
      pose.values[Index(line.channel)] = ValueOf(line, time, *nextKey++);
      pose.isSet[Index(line.channel)] = true;
    }
  }
}

void Rig::Blend(const AnimationClip& animation, float time, float weight) {
  ClipJoints& known = JointsOf(animation);
  const Keyframes& clip = animation.GetKeyframes();
  uint32_t* nextKey = known.nextKeys.data();
  for (size_t p = 0; p < known.joints.size(); ++p) {
    const Keyframes::Part& part = clip.parts[p];
    Pose& pose = known.joints[p]->next;
    for (const Keyframes::Line& line : part.lines) {
      const int i = Index(line.channel);
      if (line.channel == Channel::Active) {
        pose.values[i] = ValueOf(line, time, *nextKey++);
      } else {
        if (!pose.isSet[i]) pose.values[i] = Neutral(i);
        pose.values[i] += (ValueOf(line, time, *nextKey++) - Neutral(i)) * weight;
      }
      pose.isSet[i] = true;
    }
  }
}

void Rig::Apply() {
  for (size_t i = 0; i < m_joints.size(); ++i) {
    Joint& joint = *m_joints[i];
    // What this rig left alone in the last frame, and leaves alone now, has nothing to undo; its
    // next pose is still empty.
    const bool posing = joint.next.isSet.any();
    if (!posing && !joint.posed) continue;
    joint.posed = posing;
    // The bone keeps a copy before it shows anything, and so before any code that it sets off could
    // overlay this rig again; the values that no channel sets are not read.
    if (joint.bone) joint.bone->SetPose(this, joint.next);
    joint.next.isSet.reset();
  }
}

Rig::Joint& Rig::JointAt(const std::string& path) {
  const auto joint =
      std::ranges::find(m_joints, path, [](const auto& each) -> const auto& { return each->path; });
  if (joint != m_joints.end()) return **joint;
  const Ref<Node> node = path.empty() ? Ref<Node>(m_root) : m_root.Find(path);
  return *m_joints.emplace_back(std::make_unique<Joint>(
      Joint{.path = path, .bone = node ? &node->GetOrAdd<Bone>() : nullptr}));
}

// A clip's joints are looked up once while it keeps playing.
Rig::ClipJoints& Rig::JointsOf(const AnimationClip& clip) {
  if (const auto known = std::ranges::find(m_clips, clip, &ClipJoints::clip);
      known != m_clips.end()) {
    return *known;
  }
  ClipJoints& made = m_clips[m_nextClip++ % m_clips.size()];
  made.clip = clip;
  made.joints.clear();
  made.nextKeys.clear();
  for (const Keyframes::Part& part : clip.GetKeyframes().parts) {
    made.joints.push_back(&JointAt(part.path));
    made.nextKeys.resize(made.nextKeys.size() + part.lines.size());
  }
  return made;
}

}  // namespace lumora
