#include "platform/tweens/ease.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <utility>

namespace lumora {
namespace {

// `Ease` lists these in order, each as In, Out and InOut.
enum class Family { Quad, Cubic, Quart, Quint, Sine, Circ, Expo, Elastic, Back, Bounce };
enum class Side { In, Out, InOut };
constexpr size_t kFamilies = 10;
constexpr size_t kSides = 3;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;

// An InOut curve plays each half twice as fast; these keep its swing as large as the others'.
constexpr float kInOutOvershootFactor = 1.525f;
constexpr float kInOutPeriodFactor = 1.5f;

float BounceOut(float t) {
  constexpr float kSpan = 2.75f;
  const auto arc = [t](float centre, float top) {
    const float x = t * kSpan - centre;
    return x * x + top;
  };
  if (t < 1 / kSpan) return arc(0, 0);
  if (t < 2 / kSpan) return arc(1.5f, 0.75f);
  if (t < 2.5f / kSpan) return arc(2.25f, 0.9375f);
  return arc(2.625f, 0.984375f);
}

// Every curve is made of its In form: mirrored for Out, and both at half size for InOut.
template <Family family, Side side>
float EasedIn(float t) {
  if constexpr (family == Family::Quad) return t * t;
  if constexpr (family == Family::Cubic) return t * t * t;
  if constexpr (family == Family::Quart) return t * t * t * t;
  if constexpr (family == Family::Quint) return t * t * t * t * t;
  if constexpr (family == Family::Sine) return 1 - std::cos(t * kPi / 2);
  if constexpr (family == Family::Circ) return 1 - std::sqrt(1 - t * t);
  if constexpr (family == Family::Expo) return std::exp2(10 * (t - 1));
  if constexpr (family == Family::Elastic) {
    const float period = kElasticPeriod * (side == Side::InOut ? kInOutPeriodFactor : 1);
    return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * kPi / period);
  }
  if constexpr (family == Family::Back) {
    const float overshoot = kBackOvershoot * (side == Side::InOut ? kInOutOvershootFactor : 1);
    return t * t * ((overshoot + 1) * t - overshoot);
  }
  if constexpr (family == Family::Bounce) return 1 - BounceOut(1 - t);
}

template <Family family, Side side>
float Curve(float progress) {
  if constexpr (side == Side::In) return EasedIn<family, side>(progress);
  if constexpr (side == Side::Out) return 1 - EasedIn<family, side>(1 - progress);
  if constexpr (side == Side::InOut) {
    if (progress < 0.5f) return EasedIn<family, side>(2 * progress) / 2;
    return 1 - EasedIn<family, side>(2 - 2 * progress) / 2;
  }
}

// The curves of `Ease` after Linear, in its order, so that a call goes straight to its own.
using CurveOf = float (*)(float);
template <size_t... index>
constexpr std::array<CurveOf, sizeof...(index)> CurvesInOrder(std::index_sequence<index...>) {
  return {&Curve<static_cast<Family>(index / kSides), static_cast<Side>(index % kSides)>...};
}
constexpr auto kCurves = CurvesInOrder(std::make_index_sequence<kFamilies * kSides>());
static_assert(kCurves.size() == static_cast<size_t>(Ease::InOutBounce));

}  // namespace

float Eased(Ease ease, float progress) {
  if (progress <= 0) return 0;
  if (progress >= 1) return 1;
  const auto index = static_cast<size_t>(ease) - static_cast<size_t>(Ease::InQuad);
  // Linear, and no other, lies outside the table.
  return index < kCurves.size() ? kCurves[index](progress) : progress;
}

}  // namespace lumora
