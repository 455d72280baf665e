/*
 * Drives the popups that open and close a run of free spins. For the start popup, Init sets the
 * opening picture and splits the spins into a base and an extra part, which Opening then counts
 * together before it unlocks the button. Both popups switch Space and their buttons through
 * EnableButton, so the two inputs stay in step, and both turn them off in OnClosing.
 */
#include "games/slot81/slot81_popups.h"

#include <algorithm>

#include "framework/counting/animated_number_count.h"
#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr float kCountSeconds = 0.2f;
constexpr float kContentFadeAfter = 0.1f;
constexpr float kContentFade = 0.3f;
constexpr float kIntroWait = 1.1f;
constexpr float kCountWait = 1;
constexpr float kAfterExtraSpins = 0.3f;
constexpr float kButtonFade = 0.2f;
constexpr float kButtonWait = 0.5f;

}  // namespace

LUMORA_COMPONENT(Slot81_FreespinsPopup);
LUMORA_COMPONENT(Slot81_FreespinsResultPopup);

// ---- The start

void Slot81_FreespinsPopup::Bind(Binder& b) {
  GamePopup::Bind(b);
  b.Field("m_Canvas", m_Canvas);
  b.Field("m_ScatterBoard", m_ScatterBoard);
  b.Field("m_PopupSkel", m_PopupSkel);
  b.Field("m_CanvasSub", m_CanvasSub);
  b.Field("m_SpinCount", m_SpinCount);
  b.Field("m_StartButton", m_StartButton);
  b.Field("SpinCountIncSFX", SpinCountIncSFX);
  b.Field("ButtonClickSFX", ButtonClickSFX);
}

void Slot81_FreespinsPopup::OnCreate() {
  GamePopup::OnCreate();
  // The gauge and its counter are looked up by node name; a missing node leaves the reference
  // empty, and later uses check for that.
  if (m_ScatterBoard) {
    if (const Ref<Node> gauge = m_ScatterBoard->Find("Gauge")) m_Gauge = gauge->Get<Image>();
    if (const Ref<Node> more = m_ScatterBoard->Find("MoreCount")) {
      m_MoreCount = more->Get<AnimatedNumberCount>();
    }
  }
  if (m_StartButton) m_StartButtonImg = m_StartButton->Get<Image>();
  if (m_MoreCount) m_MoreCount->duration = kCountSeconds;
  if (m_SpinCount) m_SpinCount->duration = kCountSeconds;
}

void Slot81_FreespinsPopup::Init(int iCount, float boardGuage, float autoCloseDelay,
                                 CloseCallback onCloseCallback) {
  if (m_Canvas) m_Canvas->SetAlpha(1);
  if (m_CanvasSub) m_CanvasSub->SetAlpha(0);
  if (m_SpinCount) m_SpinCount->SetNumber(kBaseSpins, false);
  // With 7 spins this gives 2, shown beside a spin count of 5. Fewer than 5 spins give 0, so the
  // popup still shows 5.
  addCount = std::max(iCount - kBaseSpins, 0);
  if (m_Gauge) m_Gauge->SetFillAmount(boardGuage);
  if (m_MoreCount) m_MoreCount->SetNumber(addCount, false);
  if (m_PopupSkel) m_PopupSkel->Reset();
  if (m_StartButtonImg) {
    // A fade left from an earlier showing would otherwise raise the alpha again after it is
    // zeroed.
    KillTweens(m_StartButtonImg);
    m_StartButtonImg->SetAlpha(0);
  }
  OfferButton(m_StartButton, true);
  GamePopup::Init(autoCloseDelay, std::move(onCloseCallback));  // Locked until the opening ends.
  EnableButton(false);
}

void Slot81_FreespinsPopup::EnableButton(bool bEnable) {
  m_EnableSpaceKey = bEnable;
  SetButtonsUsable(bEnable);
}

Routine Slot81_FreespinsPopup::Opening() {
  ShowButtons();
  SetButtonsUsable(false);
  if (m_PopupSkel) m_PopupSkel->Play("Intro_On");
  if (m_CanvasSub) FadeTo(m_CanvasSub, 1, kContentFade).Delay(kContentFadeAfter);
  co_await Seconds(kIntroWait);

  // For 7 spins this counts 5 up to 7 while the other number falls from 2 to 0, both over
  // kCountSeconds.
  if (m_SpinCount) m_SpinCount->SetNumber(addCount + kBaseSpins, true);
  if (m_MoreCount) m_MoreCount->SetNumber(0, true);
  if (addCount > 0) PlaySFX(SpinCountIncSFX);
  co_await Seconds(kCountWait);
  if (addCount >= 1) co_await Seconds(kAfterExtraSpins);

  if (m_StartButtonImg) FadeTo(m_StartButtonImg, 1, kButtonFade);
  // Counted from the start of the fade, so the button is fully visible 0.3 seconds before it takes
  // a press.
  co_await Seconds(kButtonWait);
  Unlock();
  EnableButton(true);
}

void Slot81_FreespinsPopup::OnClosing() {
  PlaySFX(ButtonClickSFX);
  EnableButton(false);
}

// ---- The total

void Slot81_FreespinsResultPopup::Bind(Binder& b) {
  ResultPopup::Bind(b);
  b.Field("m_Canvas", m_Canvas);
  b.Field("ButtonClickSFX", ButtonClickSFX);
}

void Slot81_FreespinsResultPopup::EnableButton(bool bEnable) {
  m_EnableSpaceKey = bEnable;
  SetButtonsUsable(bEnable);
}

void Slot81_FreespinsResultPopup::OnClosing() {
  PlaySFX(ButtonClickSFX);
  EnableButton(false);
  // Stops tweens still running on the amount, so that they don't go on while the popup closes.
  if (const Ref<Text> amount = AmountText()) KillTweens(Ref<Object>(amount));
}

}  // namespace lumora
