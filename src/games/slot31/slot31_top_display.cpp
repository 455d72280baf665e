/*
 * Draws the collecting gauge and the pot above the reels, and plays the flashes for growth and
 * pay-out. UpdateDiceEX stores a new gauge value in `progress`, writes the pot and goes through
 * UpdateProgress, which either starts the growth effect or sets the fill directly. PlayDiceWinEX
 * runs apart from that path and leaves `progress` as it is. The float results let a caller pace
 * itself: a 1 or 0 for growth, a length in seconds for the pay-out.
 */
#include "games/slot31/slot31_top_display.h"

#include <algorithm>

#include "framework/counting/animated_number_count.h"
#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/fill_tween.h"
#include "platform/ui/image.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr float kGrowSeconds = 0.6f;
constexpr float kGrowFlashAlpha = 0.7f;
constexpr float kGrowFlashFade = 0.4f;
// The pay-out flash comes up over 0.5 s and goes from 2 s to 2.4 s, when the effect is over.
constexpr float kWinFlashIn = 0.5f;
constexpr float kWinFlashOutAfter = 2.0f;
constexpr float kWinFlashOut = 0.4f;
constexpr float kWinEffectSeconds = kWinFlashOutAfter + kWinFlashOut;

}  // namespace

LUMORA_COMPONENT(Slot31_TopDisplay);

void Slot31_TopDisplay::Bind(Binder& b) {
  SlotUIModule::Bind(b);
  b.Field("m_Dice", m_Dice);
  b.Field("m_CanvasGroup", m_CanvasGroup);
  b.Field("m_GaugeProgress", m_GaugeProgress);
  b.Field("m_GaugeUpEX", m_GaugeUpEX);
  b.Field("m_GaugeWinEX", m_GaugeWinEX);
  b.Field("m_AccumulatePotTxt", m_AccumulatePotTxt);
  b.Field("m_DiceInfoButton", m_DiceInfoButton);
  b.Field("m_DiceInfoButtonSub", m_DiceInfoButtonSub);
  b.Field("DiceWinSFX", DiceWinSFX);
  b.Handler("OnDiceInfoButtonClick", &Slot31_TopDisplay::OnDiceInfoButtonClick);
}

// The gauge starts empty, whatever the player had collected before.
void Slot31_TopDisplay::OnInitSlotUI(SlotUI& slotUI) {
  SlotUIModule::OnInitSlotUI(slotUI);
  progress = 0;
  if (m_AccumulatePotTxt) m_AccumulatePotTxt->SetNumber(0, /*animation=*/false);
  UpdateProgress(false);
}

// Full is 80: a gauge of 20 fills 0.25, and one of 100 is held at 1.
float Slot31_TopDisplay::FillOf(float gauge) { return std::clamp(gauge / kFullGauge, 0.0f, 1.0f); }

float Slot31_TopDisplay::UpdateProgress(bool bAni) {
  // An empty gauge is set at once even when animation is asked for, so a fall to 0 plays no growth
  // flash.
  if (progress > 0 && bAni) return PlayDiceUpEX();
  if (m_GaugeProgress) m_GaugeProgress->SetFillAmount(FillOf(progress));
  return 0;
}

float Slot31_TopDisplay::PlayDiceUpEX() {
  if (m_GaugeUpEX) {
    Skeleton& flash = *m_GaugeUpEX;
    flash.GetNode().SetActive(false);
    // Fades left from an earlier growth go first; otherwise its delayed fade-out could hide the
    // node in the middle of this one.
    KillTweens(&flash);
    flash.Reset();
    flash.Play("TopUi_Gauge1");
    flash.SetAlpha(0);
    flash.GetNode().SetActive(true);
    FadeTo(flash, kGrowFlashAlpha, kGrowSeconds);
    // Queued behind the rise: alpha reaches 0.7 at 0.6 s and 0 at 1.0 s, and then the node is
    // switched off.
    FadeTo(flash, 0, kGrowFlashFade).Delay(kGrowSeconds).OnComplete({this, [this] {
                                                                       if (m_GaugeUpEX)
                                                                         m_GaugeUpEX->GetNode()
                                                                             .SetActive(false);
                                                                     }});
  }
  if (m_GaugeProgress) FillTo(*m_GaugeProgress, FillOf(progress), kGrowSeconds);
  return 1;
}

Vec2 Slot31_TopDisplay::GetDicePos() const {
  if (!m_Dice) return {0, 0};
  const Vec3 at = m_Dice->GetNode().WorldPosition();
  return {at.x, at.y};
}

float Slot31_TopDisplay::UpdateDiceEX(int64_t gauge, int64_t gaugetxt) {
  if (m_Dice) {
    m_Dice->Reset();
    m_Dice->Play("TopUi_Gauge2");
  }
  progress = static_cast<float>(gauge);
  if (m_AccumulatePotTxt) m_AccumulatePotTxt->SetNumber(gaugetxt, /*animation=*/gaugetxt != 0);
  return UpdateProgress(true);
}

float Slot31_TopDisplay::PlayDiceWinEX() {
  if (m_GaugeWinEX) {
    Skeleton& flash = *m_GaugeWinEX;
    KillTweens(&flash);
    flash.Reset();
    flash.Play("TopUi_Gauge2");
    // The flash takes the growth flash's colour where there is one, with alpha 0 so that the
    // fade-in starts from nothing.
    const Color tint = m_GaugeUpEX ? m_GaugeUpEX->GetColor() : flash.GetColor();
    flash.SetColor(tint.WithAlpha(0));
    flash.GetNode().SetActive(true);
    PlaySFX(DiceWinSFX);
    FadeTo(flash, 1, kWinFlashIn);
    FadeTo(flash, 0, kWinFlashOut)
        .Delay(kWinFlashOutAfter)
        .OnComplete({this, &Slot31_TopDisplay::HideWinFlash});
  } else {
    PlaySFX(DiceWinSFX);
  }
  // Told even when there is no flash to show, so a caller that waits for it keeps the same pace:
  // 2.0 + 0.4 = 2.4 s.
  return kWinEffectSeconds;
}

void Slot31_TopDisplay::HideWinFlash() {
  if (m_GaugeWinEX) m_GaugeWinEX->GetNode().SetActive(false);
}

void Slot31_TopDisplay::OnDiceInfoButtonClick() {
  if (m_DiceInfoButtonSub) m_DiceInfoButtonSub->SetActive(!m_DiceInfoButtonSub->IsActiveSelf());
}

}  // namespace lumora
