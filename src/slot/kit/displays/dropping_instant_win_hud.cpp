#include "slot/kit/displays/dropping_instant_win_hud.h"

#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"

namespace lumora {
namespace {

constexpr Vec3 kPopFromScale{0.3f, 0.3f, 1};
constexpr float kPopSeconds = 0.3f;
constexpr float kHopSeconds = 0.2f;
constexpr float kFallSeconds = 0.4f;

}  // namespace

LUMORA_COMPONENT(DroppingInstantWinHUD);

void DroppingInstantWinHUD::Bind(Binder& b) {
  InstantWinCoinHUD::Bind(b);
  b.Field("hopPixels", hopPixels);
  b.Field("fallPixels", fallPixels);
  b.Field("hidesAfterDrop", hidesAfterDrop);
}

void DroppingInstantWinHUD::OnCreate() {
  m_rest = Rest{GetNode().LocalPosition(), GetNode().LocalScale()};
  InstantWinCoinHUD::OnCreate();
}

void DroppingInstantWinHUD::ShowInstantWinCoins(Coins coins, float durationTime) {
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
}

Routine DroppingInstantWinHUD::Drop(float after, Ease shrink, std::optional<float> hidesAfter) {
  co_await Seconds(after);
  if (!m_rest) co_return;
  Node& node = GetNode();
  const float restY = m_rest->position.y;
  ScaleTo(node, Vec3(0, 0, m_rest->scale.z), kHopSeconds + kFallSeconds).Ease(shrink);
  MoveYTo(node, restY + hopPixels, kHopSeconds).Ease(Ease::Linear);
  MoveYTo(node, restY - fallPixels, kFallSeconds).Ease(Ease::Linear).Delay(kHopSeconds);
  co_await Seconds(hidesAfter.value_or(hidesAfterDrop < 0 ? delayTime : hidesAfterDrop));
  HideInstantWinCoinsText();
}

}  // namespace lumora
