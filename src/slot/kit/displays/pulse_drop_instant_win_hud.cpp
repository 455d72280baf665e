#include "slot/kit/displays/pulse_drop_instant_win_hud.h"

#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"

namespace lumora {
namespace {

constexpr float kRestAfterCount = 0.15f;
constexpr float kPulseScale = 1.3f;
constexpr float kPulseSeconds = 0.1f;
constexpr float kPulseBackAfter = 0.4f;

}  // namespace

LUMORA_COMPONENT(PulseDropInstantWinHUD);

void PulseDropInstantWinHUD::ShowInstantWinCoins(Coins coins, float durationTime, float hideDelay) {
  ShowAndDrop(coins, durationTime, durationTime + kRestAfterCount + hideDelay);
}

void PulseDropInstantWinHUD::ShowInstantMultiflyCoins(Coins coins, float durationTime) {
  m_InstantWinCoinsText->duration = durationTime;
  StartCounter(*m_InstantWinCoinsText, coins);
  if (!rest()) return;
  ResetTextTransform();
  const Vec3 scale = rest()->scale;
  ScaleTo(GetNode(), Vec3(scale.x * kPulseScale, scale.y * kPulseScale, scale.z), kPulseSeconds)
      .Ease(Ease::OutSine);
  ScaleTo(GetNode(), scale, kPulseSeconds).Ease(Ease::OutSine).Delay(kPulseBackAfter);
  StartRoutine(Drop(durationTime + kRestAfterCount));
}

}  // namespace lumora
