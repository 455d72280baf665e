/*
 * Plays the opening and closing of a popup and reports when each has ended. Both directions choose
 * between three ways: finish at once under a hidden parent, wait for the length of the state's
 * clip, or fade the canvas group when there is no clip. _isOpenning and _isClosing mark the
 * direction in progress, and a completion that finds its flag cleared does nothing. Starting
 * either direction clears the other's flag and stops its pending fade or delay.
 */
#include "app/framework/popups/popup_animator.h"

#include "app/framework/extensions/enum_collection.h"
#include "platform/animation/animator.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/canvas_group.h"

namespace lumora {
namespace {

constexpr float kFadeSeconds = 0.3f;

}  // namespace

LUMORA_COMPONENT(PopupAnimator);

void PopupAnimator::Bind(Binder& b) {
  StateAnimator::Bind(b);
  b.Field("AutoDeactiveWhenClosed", AutoDeactiveWhenClosed);
  b.Handler("PlayOpen", &PopupAnimator::PlayOpen);
  b.Handler("PlayClose", &PopupAnimator::PlayClose);
}

void PopupAnimator::OnCreate() {
  StateAnimator::OnCreate();
  _group = GetNode().GetInChildren<CanvasGroup>(Inactive::Include);
}

std::vector<std::string> PopupAnimator::StateList() const {
  return EnumCollection::Create<PopupState>().ToNamesArray();
}

void PopupAnimator::BeginOpening() {
  // Activated first, so that the node can be created and its group found before the lines below
  // use it. The group is required for opening.
  SetNodeActive(true);
  // Under a hidden parent this node is not created yet, and neither is its group's reference.
  if (!_group) _group = GetNode().GetInChildren<CanvasGroup>(Inactive::Include);
  _isOpenning = true;
  _isClosing = false;
  // Input stays off until OpenComplete, so buttons cannot be pressed during the animation.
  _group->interactable = false;
  OnOpenStart.Raise();
  ClearAnim();
  SetBool(BOOL_PARAMETER, true);
}

void PopupAnimator::PlayOpen() {
  BeginOpening();
  const std::string_view state = EnumName(PopupState::ToOpen);
  const Callback<> complete{this, &PopupAnimator::OpenComplete};
  if (!GetNode().IsActiveInScene()) {
    // Content that is still hidden has nothing to animate, and could not run the delay.
    _group->SetAlpha(1);
    OpenComplete();
  } else if (HasAnimation(state)) {
    // An earlier closing fade may have left the group at 0, and the clip would then play unseen.
    _group->SetAlpha(1);
    DelayCall(FindStateMotion(state)->clip.Length(), complete);
  } else {
    _group->SetAlpha(0);
    _groupTweenr = FadeTo(_group, 1, kFadeSeconds).OnComplete(complete);
  }
}

// Ends in the same state as PlayOpen, but OnOpenComplete is raised before this returns.
void PopupAnimator::OpenAtOnce() {
  BeginOpening();
  _group->SetAlpha(1);
  const std::string_view state = EnumName(PopupState::ToOpen);
  if (HasAnimation(state)) _anim->Play(state, 1);
  OpenComplete();
}

void PopupAnimator::OpenComplete() {
  // Tests and clears in one step, so one opening reports its end at most once, and not at all
  // after PlayClose has begun.
  if (!std::exchange(_isOpenning, false)) return;
  _group->interactable = true;
  OnOpenComplete.Raise();
}

void PopupAnimator::PlayClose() {
  _isOpenning = false;
  _isClosing = true;
  if (_group) _group->interactable = false;
  OnCloseStart.Raise();
  ClearAnim();
  SetBool(BOOL_PARAMETER, false);

  const std::string_view state = EnumName(PopupState::ToClose);
  const Callback<> complete{this, &PopupAnimator::CloseComplete};
  if (!GetNode().IsActiveInScene()) {
    // Content that is still hidden has nothing to animate, and could not run the delay.
    CloseComplete();
  } else if (HasAnimation(state)) {
    DelayCall(FindStateMotion(state)->clip.Length(), complete);
  } else {
    // Fades from the present alpha, so closing halfway through an opening fade does not jump to
    // full first.
    _groupTweenr = FadeTo(_group, 0, kFadeSeconds).OnComplete(complete);
  }
}

void PopupAnimator::CloseComplete() {
  if (!std::exchange(_isClosing, false)) return;
  // Listeners run while this node is still active; it is hidden only afterwards.
  OnCloseComplete.Raise();
  if (AutoDeactiveWhenClosed) SetNodeActive(false);
}

// Leaves both flags as they are and drops the pending completion without running it, so the
// interrupted direction raises no event.
void PopupAnimator::ClearAnim() {
  _groupTweenr.Kill();
  _delayCoroutine.Stop();
}

void PopupAnimator::DelayCall(float duration, Callback<> action) {
  // Both callers have run ClearAnim before, so this handle only has to track one delay.
  _delayCoroutine = StartRoutine(DelayRoutine(duration, std::move(action)));
}

// Takes the callback by value, because the routine outlives the call that started it and a
// reference could dangle after the wait.
Routine PopupAnimator::DelayRoutine(float duration, Callback<> action) {
  co_await Seconds(duration);
  action();
}

}  // namespace lumora
