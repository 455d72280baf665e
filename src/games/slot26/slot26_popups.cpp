/*
 * Stages the two free-spin popups, for the start of a run and for its total, as timed chains of
 * skeleton motions and fades. Init stores what the popup has to tell; Opening then plays the
 * motions, fades the content in, shows the buttons and unlocks. Closing and deactivating hide what
 * was shown, so a later showing does not begin with leftovers. `m_hasClosed` is the exception:
 * once set it stays set, and later openings no longer unlock at their start.
 */
#include "games/slot26/slot26_popups.h"

#include "framework/counting/animated_number_count.h"
#include "platform/base/geometry.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/canvas_group.h"
#include "slot/kit/displays/showing.h"

namespace lumora {
namespace {

constexpr char kMotion[] = "win";
constexpr float kBeforeMotionEnds = 0.05f;
constexpr float kContentFadeIn = 0.1f;
constexpr float kContentFadeOut = 0.5f;
constexpr float kStartMotionFadeOut = 0.6f;
constexpr float kAfterMotions = 0.01f;

constexpr float kNextMotionSeconds = 0.957f;
// Each wait starts where the one before it ended. On a run with a win the total's motion starts at
// 0.167 s, the content starts to fade in at 0.167 + 0.367 = 0.534 s and is opaque at 0.834 s.
constexpr float kTotalMotionAfter = 0.167f;
constexpr float kTotalShownAfter = 0.367f;
constexpr float kTotalFadeIn = 0.3f;

// From the set-up pose, fully opaque, shown and playing once.
float PlayMotion(const Ref<Skeleton>& motion) {
  if (!motion) return 0;
  motion->Reset();
  motion->SetAlpha(1);
  motion->GetNode().SetActive(true);
  motion->Play(kMotion);
  return motion->LengthOf(kMotion);
}

// Without a group the content simply appears, with no fade. A tween still running on the group is
// killed first, as it would go on writing the alpha that is set here.
void FadeContent(const Ref<Node>& content, const Ref<CanvasGroup>& group, float from, float to,
                 float seconds) {
  if (content) content->SetActive(true);
  if (!group) return;
  KillTweens(*group);
  group->SetAlpha(from);
  FadeTo(group, to, seconds).Ease(Ease::InQuart);
}

}  // namespace

LUMORA_COMPONENT(Slot26_FreeSpinPopup);
LUMORA_COMPONENT(Slot26_FreeSpinResultPopup);
LUMORA_COMPONENT(Slot26_PaytablePopup);

// ---- The start of free spins

void Slot26_FreeSpinPopup::Bind(Binder& b) {
  AnnouncementPopup::Bind(b);
  b.Field("_content", _content);
  b.Field("_contentGroup", _contentGroup);
  b.Field("_motionDragon", _motionDragon);
  b.Field("_motionStart", _motionStart);
  b.Field("_freeSpinCountText", _freeSpinCountText);
}

void Slot26_FreeSpinPopup::Init(int freeSpinCount, float autoCloseDelay,
                                CloseCallback onCloseCallback) {
  _freeSpinCount = freeSpinCount;
  AnnouncementPopup::Init(/*isExtra=*/false, autoCloseDelay, std::move(onCloseCallback));
}

Routine Slot26_FreeSpinPopup::Opening() {
  if (!m_hasClosed) Unlock();
  const float motion = PlayMotion(_motionStart);
  // The content comes in just before the motion ends, so the two overlap: a motion of 2 s is
  // waited on for 1.95 s.
  co_await Seconds(motion - kBeforeMotionEnds);
  FadeContent(_content, _contentGroup, 0, 1, kContentFadeIn);
  if (_freeSpinCountText) {
    _freeSpinCountText->SetNodeActive(true);
    _freeSpinCountText->SetNumber(_freeSpinCount, /*animation=*/false);
  }
  ShowButtons();
  SetButtonsUsable(true);
  Unlock();
}

Routine Slot26_FreeSpinPopup::Outro() {
  // The dragon's length times the whole outro: the wait below ends 0.05 s short of it, whatever
  // the fades are doing.
  const float motion = PlayMotion(_motionDragon);
  if (_contentGroup) {
    KillTweens(*_contentGroup);
    FadeTo(_contentGroup, 0, kContentFadeOut).Ease(Ease::InQuart);
  }
  if (_motionStart) FadeTo(_motionStart, 0, kStartMotionFadeOut);
  HideNodes(
      {m_StartButton, _freeSpinCountText ? &_freeSpinCountText->GetNode() : nullptr, _content});
  co_await Seconds(motion - kBeforeMotionEnds);
  HideNodes({NodeOf(_motionStart), NodeOf(_motionDragon)});
  co_await Seconds(kAfterMotions);
}

void Slot26_FreeSpinPopup::OnDeactivate() {
  AnnouncementPopup::OnDeactivate();
  HideNodes(
      {m_StartButton, _freeSpinCountText ? &_freeSpinCountText->GetNode() : nullptr, _content});
  if (_motionStart) {
    // The outro's fade may still be running or may have left the alpha at 0. The tween goes first,
    // or it would overwrite the 1.
    KillTweens(*_motionStart);
    _motionStart->SetAlpha(1);
  }
  HideNodes({NodeOf(_motionStart), NodeOf(_motionDragon)});
}

// ---- The run's total

void Slot26_FreeSpinResultPopup::Bind(Binder& b) {
  ResultPopup::Bind(b);
  b.Field("_content", _content);
  b.Field("_contentGroup", _contentGroup);
  b.Field("_motionDragon", _motionDragon);
  b.Field("_motionTotal", _motionTotal);
  b.Field("_motionNext", _motionNext);
}

// The popup passes no bet, so a player who is not a guest may share any win.
void Slot26_FreeSpinResultPopup::Init(Coins winCoin, float autoCloseDelay,
                                      CloseCallback onCloseCallback) {
  _winCoin = winCoin;
  // Decided once for both Opening and OnClosing, so the closing hides the nodes of the branch that
  // was played.
  _isComplete = winCoin == 0;
  ResultPopup::Init(winCoin, /*totalBet=*/0, autoCloseDelay, std::move(onCloseCallback));
}

Routine Slot26_FreeSpinResultPopup::Opening() {
  if (!m_hasClosed) Unlock();
  if (_isComplete) {
    PlayMotion(_motionNext);
    co_await Seconds(kNextMotionSeconds);
  } else {
    // Keeps content that is still active unseen until FadeContent raises the alpha.
    if (_contentGroup) _contentGroup->SetAlpha(0);
    PlayMotion(_motionDragon);
    co_await Seconds(kTotalMotionAfter);
    PlayMotion(_motionTotal);
    co_await Seconds(kTotalShownAfter);
    FadeContent(_content, _contentGroup, 0, 1, kTotalFadeIn);  // The total is written already.
  }
  ShowButtons();
  SetButtonsUsable(true);
  Unlock();
}

void Slot26_FreeSpinResultPopup::OnClosing() {
  m_hasClosed = true;
  if (_isComplete) {
    HideNodes({m_OK, NodeOf(_motionNext)});
  } else {
    HideNodes({_content, NodeOf(_motionDragon), NodeOf(_motionTotal)});
  }
}

void Slot26_FreeSpinResultPopup::OnDeactivate() {
  ResultPopup::OnDeactivate();
  HideNodes({_content, m_OK});
  // All three are reset, whichever branch played, because the next run may take the other one.
  for (const Ref<Skeleton>& motion : {_motionTotal, _motionDragon, _motionNext}) {
    if (!motion) continue;
    motion->ClearTrack(0);
    motion->Reset();
    motion->GetNode().SetActive(false);
  }
}

// ---- The paytable

}  // namespace lumora
