#include "games/slot13/slot13_popups.h"

#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"

namespace lumora {
namespace {

constexpr float kPopFrom = 0.3f;
constexpr float kCountOnSeconds = 0.58f;
// The pulses of the multiplied amount: a scale and the seconds to it, and the wait after it.
struct Pulse {
  float scale;
  float seconds;
  float hold;
};
constexpr Pulse kPulses[] = {
    {1.25f, 0.15f, kCountOnSeconds}, {1.2f, 0.16f, 0.66f}, {1, 0.16f, 0.16f}};

Vec3 Scaled(Vec3 scale, float by) { return {scale.x * by, scale.y * by, scale.z}; }

}  // namespace

LUMORA_COMPONENT(Slot13_FreespinsPopup);
LUMORA_COMPONENT(Slot13_FreeSpinsResultPopup);
LUMORA_COMPONENT(Slot13_InstantWinCoinHUD);

void Slot13_FreespinsPopup::Bind(Binder& b) {
  AnnouncementPopup::Bind(b);
  b.Field("m_Skel_Free", m_Free);
  b.Field("m_Skel_FreeExtra", m_FreeExtra);
}

void Slot13_FreeSpinsResultPopup::Bind(Binder& b) {
  GradedResultPopup::Bind(b);
  b.Field("m_Skel_Cong", m_Cong);
  b.Field("m_Skel_Comp", m_Comp);
  b.Field("m_OkButton", m_OK);
  b.Field("m_CollectButton", m_Collect);
  b.Field("m_ShareButton", m_Share);
}

void Slot13_InstantWinCoinHUD::Bind(Binder& b) {
  InstantWinCoinHUD::Bind(b);
  b.Field("m_SkelCoinEffect", m_SkelCoinEffect);
}

void Slot13_InstantWinCoinHUD::OnCreate() {
  m_Scale = GetNode().LocalScale();
  m_ToScale = Scaled(m_Scale, kPopFrom);
  InstantWinCoinHUD::OnCreate();
}

void Slot13_InstantWinCoinHUD::ShowInstantWinCoins(Coins coins, float /*durationTime*/) {
  m_InstantWinCoinsText->duration = DURATION - 1;
  StartCounter(*m_InstantWinCoinsText, coins);
  StartRoutine(PopInThenHide(DURATION, m_ToScale, m_Scale));
}

void Slot13_InstantWinCoinHUD::ShowMultipleInstantWinCoins(Coins coins, Coins multipleCoins) {
  m_InstantWinCoinsText->duration = DURATION - 1;
  StartCounter(*m_InstantWinCoinsText, coins);
  multipleCoin = multipleCoins;
  StartRoutine(CountOnToMultiple());
}

Routine Slot13_InstantWinCoinHUD::CountOnToMultiple() {
  PopIn(m_ToScale, m_Scale);
  co_await Seconds(DURATION);

  if (m_SkelCoinEffect) {
    m_SkelCoinEffect->SetNodeActive(true);
    m_SkelCoinEffect->Reset();
    m_SkelCoinEffect->Play("bg_numEff");
  }
  GetNode().SetLocalScale(m_Scale);
  m_InstantWinCoinsText->duration = kCountOnSeconds;
  m_InstantWinCoinsText->SetNumber(static_cast<int64_t>(multipleCoin), true);
  for (const Pulse& pulse : kPulses) {
    ScaleTo(GetNode(), Scaled(m_Scale, pulse.scale), pulse.seconds);
    co_await Seconds(pulse.hold);
  }

  if (m_SkelCoinEffect) m_SkelCoinEffect->SetNodeActive(false);
  HideInstantWinCoinsText();
}

}  // namespace lumora
