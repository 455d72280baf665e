#include "games/slot32/slot32_popups.h"

#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"

namespace lumora {
namespace {

constexpr float kPopFrom = 0.3f;
constexpr float kSwell = 1.2f;
constexpr float kSwellSeconds = 0.16f;
constexpr float kCountOnSeconds = 0.48f;
constexpr float kCountOnHold = 0.85f;

Vec3 Scaled(Vec3 scale, float by) { return {scale.x * by, scale.y * by, scale.z}; }

}  // namespace

LUMORA_COMPONENT(Slot32_FreespinsPopup);
LUMORA_COMPONENT(Slot32_FreeSpinsResultPopup);
LUMORA_COMPONENT(Slot32_InstantWinCoinHUD);

void Slot32_FreespinsPopup::Bind(Binder& b) {
  AnnouncementPopup::Bind(b);
  b.Field("m_Skel_Free", m_Free);
  b.Field("m_Skel_FreeExtra", m_FreeExtra);
}

void Slot32_FreeSpinsResultPopup::Bind(Binder& b) {
  GradedResultPopup::Bind(b);
  b.Field("m_OkButton", m_OK);
  b.Field("m_CollectButton", m_Collect);
  b.Field("m_ShareButton", m_Share);
}

void Slot32_InstantWinCoinHUD::Bind(Binder& b) {
  InstantWinCoinHUD::Bind(b);
  b.Field("DURATION", DURATION);
  b.Field("m_SkelCoinEffect", m_SkelCoinEffect);
}

void Slot32_InstantWinCoinHUD::OnCreate() {
  m_Scale = GetNode().LocalScale();
  m_ToScale = Scaled(m_Scale, kPopFrom);
  InstantWinCoinHUD::OnCreate();
}

void Slot32_InstantWinCoinHUD::ShowInstantWinCoins(Coins coins, float /*durationTime*/) {
  m_InstantWinCoinsText->duration = DURATION - 1;
  StartCounter(*m_InstantWinCoinsText, coins);
  StartRoutine(PopInThenHide(DURATION, m_ToScale, m_Scale));
}

void Slot32_InstantWinCoinHUD::ShowMultipleInstantWinCoins(Coins coins, Coins multipleCoin) {
  m_InstantWinCoinsText->duration = DURATION - 1;
  StartCounter(*m_InstantWinCoinsText, coins);
  _coins = multipleCoin;
  StartRoutine(CountOnToMultiple());
}

Routine Slot32_InstantWinCoinHUD::CountOnToMultiple() {
  PopIn(m_ToScale, m_Scale);
  co_await Seconds(DURATION);

  if (m_SkelCoinEffect) {
    m_SkelCoinEffect->SetNodeActive(true);
    m_SkelCoinEffect->Reset();
    m_SkelCoinEffect->Play("win");
  }
  GetNode().SetLocalScale(m_Scale);
  ScaleTo(GetNode(), Scaled(m_Scale, kSwell), kSwellSeconds);
  co_await Seconds(kSwellSeconds);

  m_InstantWinCoinsText->duration = kCountOnSeconds;
  m_InstantWinCoinsText->SetNumber(static_cast<int64_t>(_coins), true);
  co_await Seconds(kCountOnHold);

  ScaleTo(GetNode(), m_Scale, kSwellSeconds);
  co_await Seconds(kSwellSeconds);

  if (m_SkelCoinEffect) m_SkelCoinEffect->SetNodeActive(false);
  HideInstantWinCoinsText();
}

}  // namespace lumora
