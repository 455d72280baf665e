#pragma once

#include <string>
#include <vector>

#include "platform/animation/animation_clip.h"

namespace lumora {

struct Condition {
  enum class Test { Equal, NotEqual, Less, Greater };

  bool HoldsFor(float value) const;

  std::string parameter;
  Test test = Test::NotEqual;
  float operand = 0;
};

struct Transition {
  std::vector<Condition> conditions;  // All must hold.
  std::string target;
  bool waitsForEnd = false;  // Of the clip of the state that it leaves.
};

struct AnimatorState {
  std::string name;
  std::string clipName;
  AnimationClip clip;
  float blend = 0;  // The seconds that a transition into it takes.
  std::vector<Transition> transitions;
};

struct AnimatorGraph {
  std::vector<AnimatorState> states;  // It starts in the first.
  std::vector<Transition> fromAnyState;
};

}  // namespace lumora
