#pragma once

#include <memory>

#include "platform/templates/field_type.h"

namespace lumora {

struct Keyframes;

// A length, keyframes for the nodes at and below the one that plays it, and named events; or none.
// Copies are cheap. docs/motion.md has the format.
class AnimationClip {
 public:
  AnimationClip() = default;
  explicit AnimationClip(Keyframes keyframes);
  // One second in which nothing moves: what a name that content does not define stands for.
  static AnimationClip Blank();

  explicit operator bool() const { return m_keyframes != nullptr; }
  bool operator==(const AnimationClip&) const = default;

  float Length() const;                   // Seconds; 0 for none.
  const Keyframes& GetKeyframes() const;  // Empty for none.

 private:
  std::shared_ptr<const Keyframes> m_keyframes;
};

LUMORA_PLAIN_FIELD_TYPE(AnimationClip);

}  // namespace lumora
