/*
 * Alternates the jackpot meter between its two groups and swells the win amount with each bonus
 * award. The meter takes turns from UI setup on, holds one group while a jackpot is celebrated,
 * then resumes. Each award replaces whatever the win amount was running, and it stays up until
 * hiding starts.
 */
#include "games/slot76/slot76_displays.h"

#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"

namespace lumora {
namespace {

constexpr float kBlinkDelay = 8;
constexpr float kBlinkCrossing = 1;
constexpr float kRest = 0.15f;
constexpr float kSwellSeconds = 0.2f;
constexpr float kSwellBackSeconds = 0.1f;
constexpr float kSwellBackAfter = 0.8f;

}  // namespace

LUMORA_COMPONENT(Slot76_SpriteNumberCount);
LUMORA_COMPONENT(Slot76_JackpotHUD);
LUMORA_COMPONENT(Slot76_InstantWinCoinHUD);
LUMORA_COMPONENT(Slot76_HighlightPanel);

// ---- The jackpot meter

Slot76_JackpotHUD::Slot76_JackpotHUD() {
  m_BlinkDelay = kBlinkDelay;
  m_BlinkDuration = kBlinkCrossing;
}

void Slot76_JackpotHUD::Bind(Binder& b) {
  JackpotHUD::Bind(b);
  b.Field("jackpotCoinTextArray", jackpotCoinTextArray);
  b.Field("blinkDelayTime", m_BlinkDelay);
}

void Slot76_JackpotHUD::OnInitSlotUI(SlotUI& slotUI) {
  JackpotHUD::OnInitSlotUI(slotUI);
  StartJackpotBlink();
}

void Slot76_JackpotHUD::ShowAmount(int counter, Coins amount, bool isFirst) {
  Slot76_SpriteNumberCount& text = *jackpotCoinTextArray[counter];
  text.SetNumber(amount, isFirst ? 0 : text.duration);
}

void Slot76_JackpotHUD::StartJackpotBlink() {
  SetJackpot(kLowGroup);
  ResumeTurns();
}

void Slot76_JackpotHUD::StopJackpotBlink(bool high) {
  // Stopped first, so that a turn in progress cannot swap away the group chosen next.
  StopTurns();
  SetJackpot(high ? kHighGroup : kLowGroup);
}

// ---- The instant win

Routine Slot76_InstantWinCoinHUD::ShowInstantMultiflyCoinsCoroutune(Coins coins, float duration) {
  StopAllRoutines();
  // Set before the count starts, and read again as the length of the wait after the swell.
  m_InstantWinCoinsText->duration = duration;
  StartCounter(*m_InstantWinCoinsText, coins);
  co_await ShowMultiflyAnimationNoHide(kSwell);
}

Routine Slot76_InstantWinCoinHUD::ShowMultiflyAnimationNoHide(float factor) {
  if (rest()) {
    ResetTextTransform();
    // Taken from the resting scale, so awards in quick succession do not build on each other's
    // size.
    const Vec3 scale = rest()->scale;
    ScaleTo(GetNode(), Vec3(scale.x * factor, scale.y * factor, scale.z), kSwellSeconds)
        .Ease(Ease::OutSine);
    // For a one-second count: full size at 0.2 s, shrinking from 0.8 to 0.9 s, inside the 1.15 s
    // wait.
    ScaleTo(GetNode(), scale, kSwellBackSeconds).Ease(Ease::OutSine).Delay(kSwellBackAfter);
  }
  co_await Seconds(m_InstantWinCoinsText->duration + kRest);
}

void Slot76_InstantWinCoinHUD::StartHiding() {
  StopAllRoutines();
  StartRoutine(HideInstantWinCoinsTextCoroutine());
}

Routine Slot76_InstantWinCoinHUD::HideInstantWinCoinsTextCoroutine() { co_await Drop(0); }

}  // namespace lumora
