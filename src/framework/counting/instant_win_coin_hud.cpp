/*
 * Shows a win label by starting its counter, popping its scale and hiding it after a timed wait.
 * Starting and hiding both stop this component's routines, so the wait of an earlier show cannot
 * hide a later one. That is why StartCounter must come before the new PopInThenHide routine is
 * started.
 */
#include "framework/counting/instant_win_coin_hud.h"

#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"

namespace lumora {
namespace {

constexpr Vec3 kPopFromScale{0.3f, 0.3f, 1};
constexpr float kPopSeconds = 0.3f;

}  // namespace

void InstantWinDisplay::StartCounter(AnimatedNumber& counter, Coins coins) {
  StopAllRoutines();
  // The node has to be active first, because SetNumber on an inactive node sets the amount without
  // counting.
  counter.SetNodeActive(true);
  counter.SetNumber(static_cast<int64_t>(coins), true);
}

void InstantWinDisplay::HideCounter(AnimatedNumber& counter) {
  StopAllRoutines();
  // Zeroing the amount makes the next show count up from 0 rather than from the last win.
  counter.SetNumber(0, false);
  counter.SetNodeActive(false);
}

void InstantWinDisplay::PopIn(Vec3 from, Vec3 to) {
  // An earlier pop is ended first, or its tween would go on changing the scale set below.
  CompleteTweens(GetNode());
  GetNode().SetLocalScale(from);
  ScaleTo(GetNode(), to, kPopSeconds).Ease(Ease::OutBack);
}

Routine InstantWinDisplay::PopInThenHide(float secondsShown) {
  return PopInThenHide(secondsShown, kPopFromScale, Vec3{1, 1, 1});
}

Routine InstantWinDisplay::PopInThenHide(float secondsShown, Vec3 from, Vec3 to) {
  PopIn(from, to);
  co_await Seconds(secondsShown);
  HideInstantWinCoinsText();
}

void InstantWinCoinHUD::OnCreate() { SetNodeActive(false); }

void InstantWinCoinHUD::ShowInstantWinCoins(Coins coins, float durationTime) {
  m_InstantWinCoinsText->duration = durationTime;
  StartCounter(*m_InstantWinCoinsText, coins);
  // With a count of 2 s and a delay of 1 s the label hides after 3 s; the pop runs within that
  // time.
  StartRoutine(PopInThenHide(durationTime + delayTime));
}

void InstantWinCoinHUD::HideInstantWinCoinsText() { HideCounter(*m_InstantWinCoinsText); }

void InstantWinCoinHUD::Bind(Binder& b) {
  InstantWinDisplay::Bind(b);
  b.Field("delayTime", delayTime);
  b.Field("m_InstantWinCoinsText", m_InstantWinCoinsText);
}
LUMORA_COMPONENT(InstantWinCoinHUD);

}  // namespace lumora
