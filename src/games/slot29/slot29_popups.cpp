/*
 * Plays the openings of the free-spin popups and resets what they showed when they are
 * deactivated. The start popup runs its own timed routine, while the result popup hands its timing
 * to the base through GetStyle and adds only the front's fade. Both take their times from the
 * skeleton's intro length, so a changed animation moves the locks with it.
 */
#include "games/slot29/slot29_popups.h"

#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/canvas_group.h"

namespace lumora {
namespace {

constexpr char kIntro[] = "win";
constexpr char kLoop[] = "loop";

// Without a skeleton the length is 0, so the waits and delays built on it shrink to their fixed
// parts.
float LengthOf(const Ref<Skeleton>& skeleton, std::string_view animation) {
  return skeleton ? skeleton->LengthOf(animation) : 0;
}

}  // namespace

LUMORA_COMPONENT(Slot29_FreeSpinsPopup);
LUMORA_COMPONENT(Slot29_FreeSpinsResultPopup);
LUMORA_COMPONENT(Slot29_PaytablePopup);

// The animation plays at half speed, so it lasts twice its length.
Routine Slot29_FreeSpinsPopup::Opening() {
  if (m_Skeleton) {
    m_Skeleton->GetNode().SetActive(true);
    m_Skeleton->Reset();
    m_Skeleton->SetAlpha(1);
    m_Skeleton->timeScale = kIntroTimeScale;
    m_Skeleton->Play(kIntro);
    co_await Seconds(LengthOf(m_Skeleton, kIntro) / kIntroTimeScale);
    // Back to full speed before the loop, which would otherwise run at half speed too.
    m_Skeleton->timeScale = 1;
    m_Skeleton->Loop(kLoop);
  }
  if (!m_IsExtra) ShowButtons();
  // A start popup's buttons are already visible during this wait but become usable only after it.
  co_await Seconds(kReadyAfterIntro);
  Unlock();
  if (m_IsExtra) co_return;
  EnableSpace();
  SetButtonsUsable(true);
}

void Slot29_FreeSpinsPopup::OnDeactivate() {
  AnnouncementPopup::OnDeactivate();
  if (m_Skeleton) m_Skeleton->GetNode().SetActive(false);
}

void Slot29_FreeSpinsResultPopup::Bind(Binder& b) {
  ResultPopup::Bind(b);
  b.Field("m_Front", m_Front);
}

void Slot29_FreeSpinsResultPopup::Init(Coins coins, Coins totalBet, float autoCloseDelay,
                                       CloseCallback onCloseCallback) {
  m_isComplete = coins == 0;
  if (m_Front) {
    CanvasGroup& front = m_Front->GetOrAdd<CanvasGroup>();
    // A fade still running from an earlier opening would go on changing the alpha that is set to 0
    // next.
    KillTweens(front);
    front.SetAlpha(0);
    // An intro of 2 seconds starts the fade at 2 and ends it at 2.5, the moment the lock from
    // GetStyle runs out.
    FadeTo(front, 1, kFrontFadeIn).Delay(LengthOf(m_Skeleton, kIntro));
  }
  ResultPopup::Init(coins, totalBet, autoCloseDelay, std::move(onCloseCallback));
  // The view of no win repeats its animation until the loop takes over.
  if (m_isComplete && m_Skeleton) {
    m_Skeleton->Loop(kIntro);
    m_Skeleton->QueueLoop(kLoop);
  }
}

// Locked while the animation plays and the front fades in; the buttons are there from the start.
GamePopup::Style Slot29_FreeSpinsResultPopup::GetStyle() const {
  return {.intro = kIntro,
          .loop = kLoop,
          .lockedFor = LengthOf(m_Skeleton, kIntro) + kFrontFadeIn,
          .onSpace = SpaceAction::Share};
}

void Slot29_FreeSpinsResultPopup::OnDeactivate() {
  ResultPopup::OnDeactivate();
  if (m_Cong) m_Cong->SetActive(false);
  if (m_Comp) m_Comp->SetActive(false);
}

}  // namespace lumora
