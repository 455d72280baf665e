#include "games/slot29/slot29_displays.h"

#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"

namespace lumora {
namespace {

constexpr float kPopSeconds = 0.2f;
constexpr float kPoppedFor = 0.5f;
constexpr float kEffectFadeAfter = 0.1f;
constexpr float kMultipliedDropAfter = 2.85f;  // From the pop; the effect shows from 0.1 s.
constexpr float kMultipliedHidesAfterDrop = 1.25f;
constexpr float kFallPixels = 180;
constexpr float kHidesAfterDrop = 1.5f;

}  // namespace

LUMORA_COMPONENT(Slot29_InstantWinCoinHUD);

void Slot29_InstantWinCoinHUD::Bind(Binder& b) {
  DroppingInstantWinHUD::Bind(b);
  b.Field("m_MultiflyEffect", m_MultiflyEffect);
}

// It falls further, and hides sooner.
DroppingInstantWinHUD::Style Slot29_InstantWinCoinHUD::GetStyle() const {
  Style style;
  style.fall.to = -kFallPixels;
  style.hidesAfter = kHidesAfterDrop;
  return style;
}

float Slot29_InstantWinCoinHUD::PopScaleOf(int multi) {
  switch (multi) {
    case 3: return 1.3f;
    case 4: return 1.35f;
    case 5: return 1.5f;
    default: return 1.25f;
  }
}

void Slot29_InstantWinCoinHUD::ShowInstantWinCoins(Coins coins, float durationTime) {
  DroppingInstantWinHUD::ShowInstantWinCoins(coins, durationTime);
  if (m_MultiflyEffect) m_MultiflyEffect->GetNode().SetActive(false);
}

void Slot29_InstantWinCoinHUD::ShowInstantMultiflyCoins(Coins coins, int multi,
                                                        float durationTime) {
  m_InstantWinCoinsText->duration = durationTime;
  StartCounter(*m_InstantWinCoinsText, coins);
  if (m_MultiflyEffect) {
    m_MultiflyEffect->GetNode().SetActive(true);
    m_MultiflyEffect->ClearTrack();
    m_MultiflyEffect->SetToSetupPose();
    m_MultiflyEffect->SetAlpha(0);
    m_MultiflyEffect->Play("win");
  }
  if (!rest()) return;
  ResetTextTransform();
  const float pop = PopScaleOf(multi);
  const Vec3 scale = rest()->scale;
  ScaleTo(GetNode(), Vec3(scale.x * pop, scale.y * pop, scale.z), kPopSeconds).Ease(Ease::OutSine);
  ScaleTo(GetNode(), scale, kPopSeconds).Ease(Ease::OutSine).Delay(kPoppedFor);
  StartRoutine(ShowEffect());
  Style style = GetStyle();
  style.shrink.ease = Ease::OutQuad;
  style.hidesAfter = kMultipliedHidesAfterDrop;
  StartRoutine(Drop(kMultipliedDropAfter, style));
}

Routine Slot29_InstantWinCoinHUD::ShowEffect() {
  co_await Seconds(kEffectFadeAfter);
  if (m_MultiflyEffect) m_MultiflyEffect->SetAlpha(1);
}

void Slot29_InstantWinCoinHUD::HideInstantWinCoinsText() {
  DroppingInstantWinHUD::HideInstantWinCoinsText();
  if (m_MultiflyEffect) m_MultiflyEffect->GetNode().SetActive(false);
}

}  // namespace lumora
