/*
 * Remembers the node's template position and scale as a rest, and plays each win from there:
 * restore the rest, pop in if the amount is counted, wait, start the drop's tweens together, then
 * hide. Until `TakeRest` has run, a win only sets its counter. Derived displays reuse the steps,
 * and have to restore the rest before they start tweens of their own.
 */
#include "slot/kit/displays/dropping_instant_win_hud.h"

#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/canvas_group.h"

namespace lumora {
namespace {

constexpr Vec3 kPopFromScale{0.3f, 0.3f, 1};
constexpr float kPopSeconds = 0.3f;

}  // namespace

LUMORA_COMPONENT(DroppingInstantWinHUD);

void DroppingInstantWinHUD::OnCreate() {
  TakeRest();
  InstantWinCoinHUD::OnCreate();
}

void DroppingInstantWinHUD::TakeRest() {
  // Reads the node as it stands, so it has to run before a tween has moved or scaled it.
  m_rest = Rest{GetNode().LocalPosition(), GetNode().LocalScale()};
  if (GetStyle().fade) m_group = &GetNode().GetOrAdd<CanvasGroup>();
}

void DroppingInstantWinHUD::ShowInstantWinCoins(Coins coins, float durationTime) {
  // With a count of 1 s and a `delayTime` of 2 s, the drop begins at 3 s and, unless the style
  // says otherwise, hides at 5 s.
  ShowAndDrop(coins, durationTime, durationTime + delayTime);
}

void DroppingInstantWinHUD::ShowAndDrop(Coins coins, float countFor, float dropAfter) {
  m_InstantWinCoinsText->duration = countFor;
  StartCounter(*m_InstantWinCoinsText, coins);
  if (!m_rest) return;  // It has never been on the screen, and is not now.
  ResetTextTransform();
  if (countFor > 0) PopIn();
  StartRoutine(Drop(dropAfter));
}

void DroppingInstantWinHUD::PopIn() {
  if (!m_rest) return;
  GetNode().SetLocalScale(m_rest->scale * kPopFromScale);
  ScaleTo(GetNode(), m_rest->scale, kPopSeconds).Ease(Ease::OutBack);
}

void DroppingInstantWinHUD::ResetTextTransform() {
  if (!m_rest) return;
  KillTweens(GetNode());
  GetNode().SetLocalPosition(m_rest->position);
  GetNode().SetLocalScale(m_rest->scale);
  if (m_group) {
    KillTweens(m_group);
    m_group->SetAlpha(1);
  }
}

Routine DroppingInstantWinHUD::Drop(float after, Style style) {
  co_await Seconds(after);
  if (!m_rest) co_return;
  Node& node = GetNode();
  const float restY = m_rest->position.y;
  const Vec3 rest = m_rest->scale;
  const auto scaled = [rest](float part) { return Vec3(rest.x * part, rest.y * part, rest.z); };
  const auto start = [](const Tween& tween, const Move& move) {
    tween.Delay(move.delay).Ease(move.ease);
  };
  if (style.swell)
    start(ScaleTo(node, scaled(style.swell->to), style.swell->seconds), *style.swell);
  start(ScaleTo(node, scaled(style.shrink.to), style.shrink.seconds), style.shrink);
  start(MoveYTo(node, restY + style.hop.to, style.hop.seconds), style.hop);
  // Both heights are measured from the rest, not from each other. By default the hop reaches +20
  // at 0.2 s, just as the fall sets in, which then covers 100 pixels down to -80 by 0.6 s.
  start(MoveYTo(node, restY + style.fall.to, style.fall.seconds), style.fall);
  if (style.fade && m_group)
    start(FadeTo(*m_group, style.fade->to, style.fade->seconds), *style.fade);
  // The tweens are not awaited, so this counts from the drop's start; a wait shorter than the
  // moves hides it midway.
  co_await Seconds(style.hidesAfter.value_or(delayTime));
  HideInstantWinCoinsText();
}

}  // namespace lumora
