/*
 * Presents a spin's winnings near the reels and feeds the same amounts to the win box through a
 * callback. A plain win writes its number and may float away in the style given here. A multiplied
 * win first prepares the badge and reports a starting amount, then leaves the rest to a coroutine
 * that lights the scatters, swaps in the multiplied amount and finally hides the display. Both
 * paths begin by resetting the display, so a new win can interrupt an older one. The jackpot
 * figure and a symbol's fade-in are small separate components.
 */
#include "games/slot48/slot48_displays.h"

#include <fmt/format.h>

#include "platform/animation/skeleton.h"
#include "platform/render/sprite.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr float kBadgeFromScale = 0.8f;
constexpr float kScatterAfter = 1;  // Seconds into a multiplied presentation.
// Short enough that the win box practically jumps to the amount instead of counting up.
constexpr float kWinReportSeconds = 0.01f;

}  // namespace

LUMORA_COMPONENT(Slot48_InstantWinCoinHUD);
LUMORA_COMPONENT(Slot48_JackpotHUD);
LUMORA_COMPONENT(Slot48_WinUI);
LUMORA_COMPONENT(Slot48_SymbolEtc1);

void Slot48_InstantWinCoinHUD::Bind(Binder& b) {
  DroppingInstantWinHUD::Bind(b);
  b.Field("_txtMulRate", _txtMulRate);
  b.Field("_imgMulRateRoot", _imgMulRateRoot);
  b.Field("_spnCoinEffect", _spnCoinEffect);
  b.Field("_sndSacttermulSFX", _sndSacttermulSFX);
  b.Field("_sndWinmulSFX", _sndWinmulSFX);
  b.Field("bigSize", bigSize);
  b.Field("smallSize", smallSize);
  b.Field("duration_0", duration_0);
  b.Field("duration_1", duration_1);
  b.Field("duration_2", duration_2);
  b.Field("duration_3", duration_3);
  b.Field("ease_0", ease_0);
  b.Field("ease_1", ease_1);
  b.Field("normal_dur_0", normal_dur_0);
  b.Field("normal_dur_1", normal_dur_1);
  b.Field("normal_dur_2", normal_dur_2);
  b.Field("normal_dur_3", normal_dur_3);
  b.Field("up_pos", up_pos);
  b.Field("down_pos", down_pos);
  b.Field("up_delay", up_delay);
  b.Field("down_delay", down_delay);
  b.Field("upEase", upEase);
  b.Field("downEase", downEase);
  b.Field("fadeEase", fadeEase);
  b.Field("smallEase", smallEase);
  b.Field("mulRateFirstWatingDur", mulRateFirstWatingDur);
  b.Field("mulRateScaleUpDuration", mulRateScaleUpDuration);
  b.Field("mulRateFadeInDuration", mulRateFadeInDuration);
  b.Field("mulRateWaitingDuration", mulRateWaitingDuration);
  b.Field("mulRateFadeOutDuration", mulRateFadeOutDuration);
  b.Field("mulRateAfterDur", mulRateAfterDur);
  b.Field("mulRateScaleUpEase", mulRateScaleUpEase);
  b.Field("mulRateFadeInEase", mulRateFadeInEase);
  b.Field("mulRateFadeOutEase", mulRateFadeOutEase);
}

// The float-away: the number fades and shrinks while it rises a little and then sinks.
DroppingInstantWinHUD::Style Slot48_InstantWinCoinHUD::GetStyle() const {
  // Fade and shrink share `normal_dur_1`, so full transparency and `smallSize` are reached
  // together.
  return {.hop = {.to = up_pos, .seconds = normal_dur_2, .delay = up_delay, .ease = upEase},
          .fall = {.to = down_pos, .seconds = normal_dur_3, .delay = down_delay, .ease = downEase},
          .shrink = {.to = smallSize, .seconds = normal_dur_1, .ease = smallEase},
          .fade = Move{.to = 0, .seconds = normal_dur_1, .ease = fadeEase},
          .hidesAfter = kHiddenAfterFloat};
}

void Slot48_InstantWinCoinHUD::ResetToRest() {
  // Routines stop first: an older presentation still in one of its waits would otherwise wake
  // later and overwrite or hide the new amount.
  StopAllRoutines();
  ResetTextTransform();
  if (m_InstantWinCoinsText) {
    // The order matters: a fade-out still pending would pull the number back to transparent, and
    // completing it leaves alpha 0, which the next line undoes.
    CompleteTweens(m_InstantWinCoinsText->text());
    if (const Ref<Text>& text = m_InstantWinCoinsText->text()) text->SetAlpha(1);
    m_InstantWinCoinsText->SetNodeActive(true);
  }
}

// The number is there at once; with a time it floats away after `normal_dur_0`.
void Slot48_InstantWinCoinHUD::ShowInstantWinCoins(Coins coins, float durationTime) {
  ResetToRest();
  m_InstantWinCoinsText->duration = 0;
  StartCounter(*m_InstantWinCoinsText, coins);
  // The time serves just as a switch, its length is not used: 0.01 starts the float-away, while
  // the 0 passed during free spins leaves the number standing.
  if (durationTime > 0) StartRoutine(Drop(normal_dur_0));
}

void Slot48_InstantWinCoinHUD::HideInstantWinCoinsText() {
  DroppingInstantWinHUD::HideInstantWinCoinsText();
  ShowOf(_imgMulRateRoot, false);
  ShowOf(_spnCoinEffect, false);
}

void Slot48_InstantWinCoinHUD::ShowMultipleInstantWinCoins(int mul, Coins coins, Coins mulCoins,
                                                           bool withMulRate, WinReport onWinSpin,
                                                           Callback<> scatterAni, Coins coins2,
                                                           Coins mulCoins2) {
  ResetToRest();
  // Stored before the routine starts, which reads it after its first wait.
  ScatterAni = std::move(scatterAni);
  m_InstantWinCoinsText->duration = 0;
  // The first stage shows the amount before the multiplier: a win of 900 at 3x starts as 300.
  StartCounter(*m_InstantWinCoinsText, coins);
  if (withMulRate) {
    onWinSpin(coins, kWinReportSeconds);
    if (_txtMulRate) {
      // The reset covers the number but not the badge, whose delayed fade-out from an earlier win
      // could still be waiting to blank this one.
      KillTweens(_txtMulRate);
      _txtMulRate->SetText(fmt::format("{}x", mul));
      _txtMulRate->SetColor(kWhite.WithAlpha(0));
    }
    if (_imgMulRateRoot) {
      KillTweens(_imgMulRateRoot);
      // The fade runs on the image and the scaling on its node, so each needs its own kill.
      KillTweens(_imgMulRateRoot->GetNode());
      _imgMulRateRoot->SetColor(kWhite.WithAlpha(0));
      _imgMulRateRoot->GetNode().SetLocalScale({kBadgeFromScale, kBadgeFromScale, 0});
      _imgMulRateRoot->GetNode().SetActive(true);
    }
  } else {
    // Within a run the win box holds the running total, so it gets the caller's totals instead of
    // this spin's amounts.
    onWinSpin(coins2, kWinReportSeconds);
  }
  StartRoutine(ShowMultipleAnimation(mulCoins, withMulRate, std::move(onWinSpin), mulCoins2));
}

// With the defaults and the rate: the scatters at 1 s, the badge at 1.05 s, the multiplied amount
// at 1.55 s, the badge and the number gone by 2.21 s, and the display hidden at 3.37 s.
Routine Slot48_InstantWinCoinHUD::ShowMultipleAnimation(Coins mulCoins, bool withMulRate,
                                                        WinReport onWinSpin, Coins mulCoins2) {
  // The callback and amounts are parameters by value, so they outlive these waits although the
  // caller has long returned.
  co_await Seconds(kScatterAfter);
  if (ScatterAni) ScatterAni();
  if (withMulRate) {
    co_await Seconds(mulRateFirstWatingDur);
    PlaySFX(_sndSacttermulSFX);
    const Ref<Text>& number = m_InstantWinCoinsText->text();
    if (_imgMulRateRoot) {
      ScaleTo(_imgMulRateRoot->GetNode(), 1, mulRateScaleUpDuration).Ease(mulRateScaleUpEase);
      FadeTo(_imgMulRateRoot, 1, mulRateFadeInDuration).Ease(mulRateFadeInEase);
    }
    if (_txtMulRate) FadeTo(_txtMulRate, 1, mulRateFadeInDuration).Ease(mulRateFadeInEase);
    for (const Ref<Graphic>& graphic :
         {Ref<Graphic>(_imgMulRateRoot), Ref<Graphic>(_txtMulRate), Ref<Graphic>(number)}) {
      if (graphic) {
        // Queued now, these fades outlast the wait below: with the defaults they start 1 s from
        // here, while the amount changes after 0.5 s. Keep the delay at least as long as the
        // fade-in, or two fades would pull at the same alpha.
        FadeTo(graphic, 0, mulRateFadeOutDuration)
            .Delay(mulRateWaitingDuration)
            .Ease(mulRateFadeOutEase);
      }
    }
    co_await Seconds(mulRateAfterDur);
  } else {
    // Without the badge nothing fades the number; by default the multiplied amount comes at 2 s
    // and stays readable until the display is hidden.
    co_await Seconds(duration_0);
  }

  PlaySFX(_sndWinmulSFX);
  if (_spnCoinEffect) {
    _spnCoinEffect->GetNode().SetActive(true);
    _spnCoinEffect->Play("win");
  }
  m_InstantWinCoinsText->SetNumber(static_cast<int64_t>(mulCoins), false);
  onWinSpin(withMulRate ? mulCoins : mulCoins2, kWinReportSeconds);
  // Scaling is relative to the resting scale, so a display resting at 2 swells to 2.4 and returns
  // to 2.
  const Vec3 origin = rest() ? rest()->scale : GetNode().LocalScale();
  ScaleTo(GetNode(), origin * bigSize, duration_1).Ease(ease_0);
  co_await Seconds(duration_1);
  // Holds the swollen size before settling back.
  co_await Seconds(duration_2);
  ScaleTo(GetNode(), origin, duration_3).Ease(ease_1);
  co_await Seconds(duration_3);
  co_await Seconds(delayTime);
  HideInstantWinCoinsText();
}

void Slot48_JackpotHUD::Bind(Binder& b) {
  JackpotHUD::Bind(b);
  b.Field("m_Jackpot", m_Jackpot);
}

void Slot48_JackpotHUD::OnInitSlotUI(SlotUI& slotUI) {
  // Filled before the base initialises, and just when empty, so a second initialisation adds no
  // duplicate and an array already set keeps its entries.
  if (m_Jackpot && m_JackpotAncArray.empty()) m_JackpotAncArray.push_back(m_Jackpot);
  JackpotHUD::OnInitSlotUI(slotUI);
}

void Slot48_SymbolEtc1::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_spriteRenderer", _spriteRenderer);
}

void Slot48_SymbolEtc1::OnActivate() {
  if (_spriteRenderer) FadeTo(_spriteRenderer, 1, kFadeSeconds).Ease(Ease::Linear);
}

void Slot48_SymbolEtc1::OnDeactivate() {
  // A look taken down before its two seconds are up would otherwise leave the fade running unseen.
  if (_spriteRenderer) KillTweens(_spriteRenderer);
}

}  // namespace lumora
