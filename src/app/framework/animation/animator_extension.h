#pragma once

#include <string_view>

#include "platform/animation/animator.h"
#include "platform/base/geometry.h"

namespace lumora::AnimatorExtension {

inline bool HasParameterOfType(const Animator& animator, std::string_view name,
                               Animator::ParameterType type) {
  return !name.empty() && animator.HasParameter(name, type);
}

// Where a state's box goes when a graph of states is laid out on a grid.
inline Vec3 GetStatePos(float x, float y) {
  const Vec2 origin{280, 112};
  const Vec2 cell{250, 60};
  return Vec3(origin + cell * Vec2(x, y), 0);
}

}  // namespace lumora::AnimatorExtension
