#include "games/slot33/slot33_popups.h"

#include <string>

#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

// The contents fade in over a second after 0.3 s; nothing closes them before 1.3 s.
constexpr float kFadeInAfter = 0.3f;
constexpr float kFadeIn = 1;
constexpr float kOpeningSeconds = 1.3f;

// A multiplier step: the amount swells after 0.3 s and settles again from 0.5 s.
constexpr float kPulseAfter = 0.3f;
constexpr float kPulseScale = 1.4f;
constexpr float kPulseSeconds = 0.2f;
constexpr float kSettleAfter = 0.5f;
constexpr float kSettleSeconds = 0.5f;
constexpr float kPulseRest = 2.5f;

}  // namespace

LUMORA_COMPONENT(Slot33_BetguidePopup);
LUMORA_COMPONENT(Slot33_FreespinsPopup);
LUMORA_COMPONENT(Slot33_FreespinsResultPopup);
LUMORA_COMPONENT(Slot33_InstantWinCoinHUD);

void Slot33_FreespinsPopup::Init(float autoCloseDelay, CloseCallback onCloseCallback) {
  Init(/*isExtra=*/false, 1, autoCloseDelay, std::move(onCloseCallback));
}

// Both popups fade in and play nothing on their frame.
GamePopup::Style Slot33_FreespinsPopup::GetStyle() const {
  return {.intro = "",
          .loop = "",
          .fadeInAfter = kFadeInAfter,
          .fadeIn = kFadeIn,
          .lockedFor = kOpeningSeconds,
          .onSpace = CloseUnlessExtra(),
          .countFormat = {.prefix = m_IsExtra ? "+ " : "", .digits = AmountFormat::Digits::Plain}};
}

GamePopup::Style Slot33_FreespinsResultPopup::GetStyle() const {
  return {.intro = "",
          .loop = "",
          .fadeInAfter = kFadeInAfter,
          .fadeIn = kFadeIn,
          .lockedFor = kOpeningSeconds,
          .amount = Amount::Written,
          .onSpace = SpaceAction::Share,
          .buttons = ButtonRule::ShareElseOK,
          .amountFormat = {.prefix = "", .digits = AmountFormat::Digits::Grouped}};
}

// A short hop, a long fall, and gone 1.5 s after the drop began.
DroppingInstantWinHUD::Style Slot33_InstantWinCoinHUD::GetStyle() const {
  return {.hop = {.to = 10, .seconds = 0.2f},
          .fall = {.to = -130, .seconds = 0.4f, .delay = 0.2f},
          .hidesAfter = 1.5f};
}

void Slot33_InstantWinCoinHUD::ShowInstantWinCoins2(Coins coins, float durationTime) {
  m_InstantWinCoinsText->duration = durationTime;
  StartCounter(*m_InstantWinCoinsText, coins);
  if (!rest()) return;
  ResetTextTransform();
  const Vec3 scale = rest()->scale;
  Node& node = GetNode();
  ScaleTo(node, Vec3(scale.x * kPulseScale, scale.y * kPulseScale, scale.z), kPulseSeconds)
      .Delay(kPulseAfter)
      .Ease(Ease::OutBack);
  ScaleTo(node, scale, kSettleSeconds).Delay(kSettleAfter).Ease(Ease::InSine);
  StartRoutine(Drop(kPulseRest));
}

}  // namespace lumora
