/*
 * Shows an instant win that pops in, counts up and hides after a fixed time. A multiplied win runs
 * as a routine instead: it holds the first amount, then plays the burst and steps through the
 * pulses of the subclass's style, one of which may start the second count.
 */
#include "slot/kit/displays/counting_on_instant_win_hud.h"

#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"

namespace lumora {
namespace {

constexpr float kPopFrom = 0.3f;

// Depth keeps its scale; only width and height change.
Vec3 Scaled(Vec3 scale, float by) { return {scale.x * by, scale.y * by, scale.z}; }

}  // namespace

void CountingOnInstantWinHUD::Bind(Binder& b) {
  InstantWinCoinHUD::Bind(b);
  b.Field("m_SkelCoinEffect", m_SkelCoinEffect);
  b.Field("DURATION", DURATION);
}

void CountingOnInstantWinHUD::OnCreate() {
  // The scale at creation is the resting size that later pops and pulses are measured from.
  m_Scale = GetNode().LocalScale();
  m_ToScale = Scaled(m_Scale, kPopFrom);
  InstantWinCoinHUD::OnCreate();
}

void CountingOnInstantWinHUD::ShowInstantWinCoins(Coins coins, float /*durationTime*/) {
  // With `DURATION` 2 the count takes one second and the full amount stands for the other, so
  // `DURATION` must stay above 1.
  m_InstantWinCoinsText->duration = DURATION - 1;
  StartCounter(*m_InstantWinCoinsText, coins);
  StartRoutine(PopInThenHide(DURATION, m_ToScale, m_Scale));
}

void CountingOnInstantWinHUD::ShowMultipleInstantWinCoins(Coins coins, Coins multipleCoins) {
  m_InstantWinCoinsText->duration = DURATION - 1;
  StartCounter(*m_InstantWinCoinsText, coins);
  StartRoutine(CountOnToMultiple(multipleCoins));
}

Routine CountingOnInstantWinHUD::CountOnToMultiple(Coins multipleCoins) {
  const Style style = GetStyle();
  PopIn(m_ToScale, m_Scale);
  co_await Seconds(DURATION);

  // The burst is optional: without it the pulses and the count still run.
  if (m_SkelCoinEffect) {
    m_SkelCoinEffect->SetNodeActive(true);
    m_SkelCoinEffect->Reset();
    m_SkelCoinEffect->Play(style.effect);
  }
  GetNode().SetLocalScale(m_Scale);
  for (const Pulse& pulse : style.pulses) {
    if (pulse.countsOn) {
      m_InstantWinCoinsText->duration = style.countOnSeconds;
      m_InstantWinCoinsText->SetNumber(static_cast<int64_t>(multipleCoins), true);
    }
    // The scaling is not awaited, so `hold` runs from its start, and a shorter `hold` lets the
    // next pulse begin early. With `seconds` 0 the pulse only waits.
    if (pulse.seconds > 0) ScaleTo(GetNode(), Scaled(m_Scale, pulse.scale), pulse.seconds);
    co_await Seconds(pulse.hold);
  }

  if (m_SkelCoinEffect) m_SkelCoinEffect->SetNodeActive(false);
  HideInstantWinCoinsText();
}

}  // namespace lumora
