/*
 * Plays a multiplied win with a swell and a skeleton effect in place of the pop, then hands over
 * to the inherited drop with times of its own. The counter and the rest are shared with the plain
 * win, which switches the effect off, as hiding the text does.
 */
#include "slot/kit/displays/multiplier_instant_win_hud.h"

#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"

namespace lumora {
namespace {

constexpr float kPopSeconds = 0.2f;
constexpr float kPoppedFor = 0.5f;
constexpr float kEffectFadeAfter = 0.1f;
constexpr float kMultipliedDropAfter = 2.85f;  // From the swell; the effect shows from 0.1 s.
constexpr float kMultipliedHidesAfterDrop = 1.25f;

}  // namespace

void MultiplierInstantWinHUD::Bind(Binder& b) {
  DroppingInstantWinHUD::Bind(b);
  b.Field("m_MultiflyEffect", m_MultiflyEffect);
}

float MultiplierInstantWinHUD::PopScaleOf(int multi) {
  switch (multi) {
    case 3: return 1.3f;
    case 4: return 1.35f;
    case 5: return 1.5f;
    // A multiplier of 2 lands here, as does one above 5.
    default: return 1.25f;
  }
}

void MultiplierInstantWinHUD::ShowInstantWinCoins(Coins coins, float durationTime) {
  DroppingInstantWinHUD::ShowInstantWinCoins(coins, durationTime);
  if (m_MultiflyEffect) m_MultiflyEffect->GetNode().SetActive(false);
}

void MultiplierInstantWinHUD::ShowInstantMultiflyCoins(Coins coins, int multi, float durationTime) {
  m_InstantWinCoinsText->duration = durationTime;
  StartCounter(*m_InstantWinCoinsText, coins);
  if (m_MultiflyEffect) {
    m_MultiflyEffect->GetNode().SetActive(true);
    m_MultiflyEffect->ClearTrack();
    m_MultiflyEffect->SetToSetupPose();
    // The animation starts unseen, and `ShowEffect` brings it into view a moment later.
    m_MultiflyEffect->SetAlpha(0);
    m_MultiflyEffect->Play("win");
  }
  if (!rest()) return;
  ResetTextTransform();
  const float pop = PopScaleOf(multi);
  const Vec3 scale = rest()->scale;
  ScaleTo(GetNode(), Vec3(scale.x * pop, scale.y * pop, scale.z), kPopSeconds).Ease(Ease::OutSine);
  // The swell is done at 0.2 s, holds until 0.5 s and is back at rest by 0.7 s. The drop then
  // begins at 2.85 s and hides at 4.1 s.
  ScaleTo(GetNode(), scale, kPopSeconds).Ease(Ease::OutSine).Delay(kPoppedFor);
  StartRoutine(ShowEffect());
  // Changes a copy, so the hop, the fall and the fade stay as the display's own style has them.
  Style style = GetStyle();
  style.shrink.ease = Ease::OutQuad;
  style.hidesAfter = kMultipliedHidesAfterDrop;
  StartRoutine(Drop(kMultipliedDropAfter, style));
}

Routine MultiplierInstantWinHUD::ShowEffect() {
  co_await Seconds(kEffectFadeAfter);
  if (m_MultiflyEffect) m_MultiflyEffect->SetAlpha(1);
}

void MultiplierInstantWinHUD::HideInstantWinCoinsText() {
  DroppingInstantWinHUD::HideInstantWinCoinsText();
  if (m_MultiflyEffect) m_MultiflyEffect->GetNode().SetActive(false);
}

}  // namespace lumora
