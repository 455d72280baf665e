/*
 * Runs the popups of a free-spin run and the counter of an instant win. The popups leave the timer
 * and the close callback to the base `Init` and then add their own sound or animation. Two of them
 * replace the opening: the start popup ends its intro with usable buttons and stays up, while the
 * wheel's announcement closes itself once its animation has had its time. Both check for their
 * animation first, so they also open without one.
 */
#include "games/slot56/slot56_popups.h"

#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/canvas_group.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

// The start popup's intro: the animation dims, and then the count fades in.
constexpr float kIntroHoldSeconds = 1;
constexpr float kIntroDimSeconds = 0.8f;
constexpr float kIntroDimAlpha = 0.1f;
constexpr float kIntroRestSeconds = 1.3f;
constexpr float kContentFadeSeconds = 0.8f;

constexpr float kWheelIntroFadeSeconds = 0.5f;
constexpr float kWheelIntroSeconds = 2.5f;

}  // namespace

LUMORA_COMPONENT(Slot56_FreespinsPopup);
LUMORA_COMPONENT(Slot56_WheelBonusFreespinsPopup);
LUMORA_COMPONENT(Slot56_FreespinsRetriggerPopup);
LUMORA_COMPONENT(Slot56_FreespinsResultPopup);
LUMORA_COMPONENT(Slot56_InstantWinCoinHUD);

// ---- The start

void Slot56_FreespinsPopup::Bind(Binder& b) {
  AnnouncementPopup::Bind(b);
  b.Field("freegameStart", freegameStart);
  b.Field("anmIntro", anmIntro);
  b.Field("cg", cg);
}

void Slot56_FreespinsPopup::Init(int freespinCnt, float autoCloseDelay,
                                 CloseCallback onCloseCallback) {
  AnnouncementPopup::Init(/*isExtra=*/false, freespinCnt, autoCloseDelay,
                          std::move(onCloseCallback));
  if (cg) cg->SetAlpha(0);
  if (anmIntro) {
    anmIntro->SetNodeActive(true);
    anmIntro->Play("win");
  }
}

// Open to the timer at once; the player's button and Space come with the count.
Routine Slot56_FreespinsPopup::Opening() {
  Unlock();
  // The intro runs under its own handle, so that `onSpaceInput` can stop it before closing the
  // popup.
  intro = StartRoutine(showIntroScreen());
  co_await intro;
}

Routine Slot56_FreespinsPopup::showIntroScreen() {
  co_await Seconds(kIntroHoldSeconds);
  CanvasGroup* introGroup = anmIntro ? &anmIntro->GetNode().GetOrAdd<CanvasGroup>() : nullptr;
  // The fade is not awaited. It ends 1 + 0.8 = 1.8 s in, and the count comes at 1 + 1.3 = 2.3 s,
  // so the dimmed animation rests for half a second before it is hidden.
  if (introGroup) FadeTo(*introGroup, kIntroDimAlpha, kIntroDimSeconds);
  co_await Seconds(kIntroRestSeconds);
  EnableSpace();
  ShowButtons();
  SetButtonsUsable(true);
  PlaySFX(freegameStart);
  if (anmIntro) {
    if (introGroup) {
      // The group goes back to full alpha with no tween left to pull it down; otherwise the next
      // showing of this node would start at 0.1.
      KillTweens(*introGroup);
      introGroup->SetAlpha(1);
    }
    anmIntro->SetNodeActive(false);
  }
  if (cg) FadeTo(*cg, 1, kContentFadeSeconds);
  co_await NextFrame();
}

void Slot56_FreespinsPopup::onSpaceInput() {
  // The exchange empties the member before the old routine is stopped, so no stale handle stays
  // behind, and the intro cannot go on working on a popup that is closing.
  std::exchange(intro, {}).Stop();
  Close();
}

// ---- The wheel's announcement

void Slot56_WheelBonusFreespinsPopup::Bind(Binder& b) {
  GamePopup::Bind(b);
  b.Field("anmIntro", anmIntro);
}

void Slot56_WheelBonusFreespinsPopup::Init(int /*freespinCnt*/, int /*multi*/, float autoCloseDelay,
                                           CloseCallback onCloseCallback) {
  GamePopup::Init(autoCloseDelay, std::move(onCloseCallback));
}

Routine Slot56_WheelBonusFreespinsPopup::Opening() {
  Unlock();
  if (anmIntro) {
    CanvasGroup& group = anmIntro->GetNode().GetOrAdd<CanvasGroup>();
    group.SetAlpha(0);
    anmIntro->SetNodeActive(true);
    anmIntro->Play("win");
    FadeTo(group, 1, kWheelIntroFadeSeconds);
  }
  co_await Seconds(kWheelIntroSeconds);
  if (anmIntro) {
    // The skeleton is put back to its setup pose and default skin before it is hidden, so that a
    // later showing does not start from the last frame of this one.
    anmIntro->ClearTracks();
    anmIntro->SetToSetupPose();
    anmIntro->SetSkin("default");
    anmIntro->SetNodeActive(false);
  }
  Close();
  co_await NextFrame();
}

// ---- Spins added

void Slot56_FreespinsRetriggerPopup::Bind(Binder& b) {
  GamePopup::Bind(b);
  b.Field("more_game_fx", more_game_fx);
  // Nothing to share here: "Share" only closes it.
  b.Handler("Share", &Slot56_FreespinsRetriggerPopup::Close);
}

void Slot56_FreespinsRetriggerPopup::Init(int /*scatterCnt*/, int /*freespinCnt*/,
                                          float autoCloseDelay, CloseCallback onCloseCallback) {
  GamePopup::Init(autoCloseDelay, std::move(onCloseCallback));
  PlaySFX(more_game_fx);
}

// ---- The total

void Slot56_FreespinsResultPopup::Bind(Binder& b) {
  ResultPopup::Bind(b);
  b.Field("freegameStart", freegameStart);
}

void Slot56_FreespinsResultPopup::Init(Coins FreespinWonCoins, float autoCloseDelay,
                                       CloseCallback onCloseCallback) {
  ResultPopup::Init(FreespinWonCoins, /*totalBet=*/0, autoCloseDelay, std::move(onCloseCallback));
  PlaySFX(freegameStart);
}

Routine Slot56_FreespinsResultPopup::JackpotShow() { co_await NextFrame(); }

// ---- The instant win

void Slot56_InstantWinCoinHUD::Bind(Binder& b) {
  InstantWinCoinHUD::Bind(b);
  b.Field("DURATION", DURATION);
}

void Slot56_InstantWinCoinHUD::ShowInstantWinCoins(Coins coins, float durationTime) {
  // The duration has to be set before the counter starts. Hiding runs on `DURATION` alone, so a
  // count longer than that would be hidden before it reaches its amount.
  m_InstantWinCoinsText->duration = durationTime;
  StartCounter(*m_InstantWinCoinsText, coins);
  StartRoutine(PopInThenHide(DURATION));
}

}  // namespace lumora
