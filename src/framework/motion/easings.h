#pragma once

#include "platform/tweens/ease.h"

namespace lumora::Easings {

// The platform's curves under the names that content uses; the order is that of `Ease`.
// clang-format off
enum class Functions {
  Linear,
  QuadraticEaseIn,   QuadraticEaseOut,   QuadraticEaseInOut,
  CubicEaseIn,       CubicEaseOut,       CubicEaseInOut,
  QuarticEaseIn,     QuarticEaseOut,     QuarticEaseInOut,
  QuinticEaseIn,     QuinticEaseOut,     QuinticEaseInOut,
  SineEaseIn,        SineEaseOut,        SineEaseInOut,
  CircularEaseIn,    CircularEaseOut,    CircularEaseInOut,
  ExponentialEaseIn, ExponentialEaseOut, ExponentialEaseInOut,
  ElasticEaseIn,     ElasticEaseOut,     ElasticEaseInOut,
  BackEaseIn,        BackEaseOut,        BackEaseInOut,
  BounceEaseIn,      BounceEaseOut,      BounceEaseInOut,
};
// clang-format on

constexpr Ease ToEase(Functions function) { return static_cast<Ease>(function); }
static_assert(ToEase(Functions::BounceEaseInOut) == Ease::InOutBounce);

inline float Interpolate(float t, Functions function) { return Eased(ToEase(function), t); }

}  // namespace lumora::Easings
