/*
 * Shows a win as a plain count, or as a multiplied count that swells once; either rests for the
 * time its PulseStyle gives and then leaves through the base class's drop.
 */
#include "slot/kit/displays/pulse_drop_instant_win_hud.h"

#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"

namespace lumora {
namespace {

constexpr float kPulseSeconds = 0.1f;
// Counted from the pulse's start: swollen at 0.1 s, held until 0.4 s, its own size again at 0.5 s.
constexpr float kPulseBackAfter = 0.4f;

}  // namespace

LUMORA_COMPONENT(PulseDropInstantWinHUD);

void PulseDropInstantWinHUD::ShowInstantWinCoins(Coins coins, float durationTime, float hideDelay) {
  ShowAndDrop(coins, durationTime, durationTime + GetPulseStyle().restAfterCount + hideDelay);
}

void PulseDropInstantWinHUD::ShowInstantMultiflyCoins(Coins coins, float durationTime,
                                                      const PulseStyle& pulse) {
  m_InstantWinCoinsText->duration = durationTime;
  StartCounter(*m_InstantWinCoinsText, coins);
  // Without rest() the amount still counts up, but neither pulses nor drops.
  if (!rest()) return;
  ResetTextTransform();
  const Vec3 scale = rest()->scale;
  ScaleTo(GetNode(), Vec3(scale.x * pulse.scale, scale.y * pulse.scale, scale.z), kPulseSeconds)
      .Ease(Ease::OutSine);
  ScaleTo(GetNode(), scale, kPulseSeconds).Ease(Ease::OutSine).Delay(kPulseBackAfter);
  Style style = GetStyle();
  style.hidesAfter = pulse.hidesAfter;
  StartRoutine(Drop(durationTime + pulse.restAfterCount, style));
}

}  // namespace lumora
