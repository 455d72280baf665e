#include "platform/tweens/ease.h"

#include <cmath>
#include <numbers>

namespace lumora {
namespace {

// `Ease` lists these in order, each as In, Out and InOut.
enum class Family { Quad, Cubic, Quart, Quint, Sine, Circ, Expo, Elastic, Back, Bounce };
enum class Side { In, Out, InOut };
constexpr int kSides = 3;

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
float EasedIn(Family family, Side side, float t) {
  switch (family) {
    case Family::Quad: return t * t;
    case Family::Cubic: return t * t * t;
    case Family::Quart: return t * t * t * t;
    case Family::Quint: return t * t * t * t * t;
    case Family::Sine: return 1 - std::cos(t * kPi / 2);
    case Family::Circ: return 1 - std::sqrt(1 - t * t);
    case Family::Expo: return std::exp2(10 * (t - 1));
    case Family::Elastic: {
      const float period = kElasticPeriod * (side == Side::InOut ? kInOutPeriodFactor : 1);
      return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * kPi / period);
    }
    case Family::Back: {
      const float overshoot = kBackOvershoot * (side == Side::InOut ? kInOutOvershootFactor : 1);
      return t * t * ((overshoot + 1) * t - overshoot);
    }
    case Family::Bounce: return 1 - BounceOut(1 - t);
  }
  return t;
}

}  // namespace

float Eased(Ease ease, float progress) {
  if (progress <= 0) return 0;
  if (progress >= 1) return 1;
  if (ease == Ease::Linear) return progress;

  const int index = static_cast<int>(ease) - static_cast<int>(Ease::InQuad);
  const auto family = static_cast<Family>(index / kSides);
  const auto side = static_cast<Side>(index % kSides);
  if (side == Side::In) return EasedIn(family, side, progress);
  if (side == Side::Out) return 1 - EasedIn(family, side, 1 - progress);
  if (progress < 0.5f) return EasedIn(family, side, 2 * progress) / 2;
  return 1 - EasedIn(family, side, 2 - 2 * progress) / 2;
}

}  // namespace lumora
