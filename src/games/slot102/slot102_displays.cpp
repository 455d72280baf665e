/*
 * Shows the amount of a win, draws its lines and brings a reel to its target. The amount counts up
 * while a routine scales its node; with _isMul set it stays on screen until the multiplier step
 * swells and hides it. SeekTarget keeps the reel scrolling at full speed until the result can be
 * put on the strip, then reports the distance and time left for landing.
 */
#include "games/slot102/slot102_displays.h"

#include "platform/scene/clock.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "slot/engine/reels/reel.h"

namespace lumora {
namespace {

constexpr Vec3 kPopFrom{0.3f, 0.3f, 1};
constexpr float kPopSeconds = 0.3f;
constexpr float kSwellSeconds = 0.5f;
constexpr Color kRed{1, 0.12f, 0.12f, 1};

}  // namespace

LUMORA_COMPONENT(Slot102_InstantWinCoinHUD);
LUMORA_COMPONENT(Slot102_Payline);
LUMORA_COMPONENT(Slot102_VerticalSpin);

// ---- The instant win

void Slot102_InstantWinCoinHUD::Count(Coins coins, float durationTime) {
  m_InstantWinCoinsText->duration = durationTime;
  StartCounter(*m_InstantWinCoinsText, coins);
}

void Slot102_InstantWinCoinHUD::ShowInstantWinCoins(Coins coins, float durationTime) {
  Count(coins, durationTime);
  StartRoutine(ShowAnimation(durationTime));
}

void Slot102_InstantWinCoinHUD::ShowInstantMulWinCoins(Coins coins, float durationTime) {
  Count(coins, durationTime);
  StartRoutine(ShowMulAnimation(durationTime));
}

// A plain win pops in and goes; one that a multiplier step follows stays for it.
Routine Slot102_InstantWinCoinHUD::ShowAnimation(float durationTime) {
  KillTweens(GetNode());
  GetNode().SetLocalScale(Vec3(1));
  if (!_isMul) {
    GetNode().SetLocalScale(kPopFrom);
    ScaleTo(GetNode(), Vec3(1), kPopSeconds).Ease(Ease::OutBack);
  }
  co_await Seconds(durationTime + delayTime);
  // With _isMul set this routine must leave the text alone, or it could vanish in the middle of
  // the multiplier step, whose own routine hides it.
  if (!_isMul) HideInstantWinCoinsText();
}

Routine Slot102_InstantWinCoinHUD::ShowMulAnimation(float durationTime) {
  KillTweens(GetNode());
  if (durationTime > 0) {
    GetNode().SetLocalScale(Vec3(1));
    ScaleTo(GetNode(), kMulScale, kSwellSeconds).Ease(Ease::Linear);
  } else {
    // With no time to count, the final size is set at once, and the text still stays for
    // delayTime.
    GetNode().SetLocalScale(kMulScale);
  }
  co_await Seconds(durationTime + delayTime);
  HideInstantWinCoinsText();
}

// ---- The paylines

void Slot102_Payline::Draw(int lineIndex, int length, bool clear) {
  m_colour.reset();
  if (clear) Clear();
  if (m_PaylinesType != PaylinesType::Line) return;
  Paylines::Draw(lineIndex, length, false);
}

void Slot102_Payline::Draw(int lineIndex, int length, bool clear, bool ismul) {
  if (clear) Clear();
  if (m_PaylinesType == PaylinesType::Line) {
    // Held only for the base Draw below, then reset, so that ColorOfLine goes back to the lines'
    // own colours.
    m_colour = ismul ? kRed : kWhite;
    Paylines::Draw(lineIndex, length, false);
  }
  m_colour.reset();
}

Color Slot102_Payline::ColorOfLine(int lineIndex) const {
  return m_colour ? *m_colour : Paylines::ColorOfLine(lineIndex);
}

// ---- The reel spin

Task<std::optional<VerticalSpin::Landing>> Slot102_VerticalSpin::SeekTarget() {
  const int subIndex = GetSubIndex(SymbolState::SPIN);
  const float speed = FullSpinSpeed(m_FullSpinTime);
  const bool upward = m_GlobalDir > 0;
  float searchTime = 0;
  std::optional<float> distance;
  while (m_SpinState == SpinState::SlowdownState) {
    if (distance) {
      const float duration = CalcDurationForForceStop(m_SlowdownSpinDuration);
      // Time spent searching comes out of the slowdown, so a late target does not delay the stop:
      // 1 s, less 0.05 s over and 0.1 s of search, leaves 0.85 s.
      co_return Landing{*distance, duration - m_OverTime - searchTime};
    }
    if (Scroll(speed, subIndex) > 0 && MayPlaceTarget()) {
      m_Reel->JumpReelStrips(TargetStripIndex());
      onSlowdownStart.Raise();  // Before the target is taken: the strip may change here.
      const Symbol& target = m_Reel->SetSymbolIncludeExtraSymbolsWithReelStripsIndex(
          upward ? 0 : m_Reel->SymbolListCount() - 1, m_Reel->GetReelStripsCurrentIndex());
      distance = (upward ? m_TopBaseLineY : m_BottomBaseLineY) - DistOf(target);
    }
    // The frame that finds the target counts too, since the landing is returned on the next one.
    // If the state has left the slowdown by then, the result is empty even though a distance was
    // found.
    searchTime += Clock::SmoothDelta();
    co_await NextFrame();
  }
  co_return std::nullopt;
}

}  // namespace lumora
