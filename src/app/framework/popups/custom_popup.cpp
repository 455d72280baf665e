/*
 * Runs one popup through opening, showing and closing, with derived classes filling in the virtual
 * steps. Open starts a routine that waits for Ready, shows the content and plays the animation,
 * whose completion event starts the auto close. The public Close asks CanClose first, while the
 * private overload closes without asking. m_isOpen is set before the steps of each direction run,
 * and later steps read it again because callbacks and listeners may open or close the popup in
 * between.
 */
#include "app/framework/popups/custom_popup.h"

#include "app/framework/popups/popup_animator.h"
#include "platform/scene/clock.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"

namespace lumora {
namespace {

// Keeps the auto close clear of the minimum open time, which would refuse it.
constexpr float kAutoCloseMargin = 0.01f;

}  // namespace

LUMORA_COMPONENT(CustomPopup);

void CustomPopup::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_noCaching", _noCaching);
  b.Field("_thresholdCloseTime", _thresholdCloseTime);
  b.Field("_autoCloseTime", _autoCloseTime);
  b.Field("_closeButton", _closeButton);
  b.Field("_mainContent", _mainContent);
  b.Field("_atlasArr", _atlasArr);
  b.Handler("Close", [this] { Close(); });
  b.Handler("OnButtonClose", &CustomPopup::OnButtonClose);
}

void CustomPopup::OnCreate() {
  _anim = GetNode().GetInChildren<PopupAnimator>(Inactive::Include);
  if (_anim) {
    _anim->OnOpenComplete.Subscribe(this, &CustomPopup::OnOpenAnimCompleteListener);
    _anim->OnCloseComplete.Subscribe(this, &CustomPopup::OnCloseAnimCompleteListener);
  }
  if (_closeButton) _closeButton->onClick.Subscribe(this, &CustomPopup::OnButtonClose);
  _group = GetNode().GetInChildren<CanvasGroup>(Inactive::Include);
}

// Requests are answered only while the popup is active, and only if it has atlases to offer.
void CustomPopup::OnActivate() {
  if (!_atlasArr.empty()) PictureAtlas::OnRequested().Subscribe(this, &CustomPopup::RequestAtlas);
}

void CustomPopup::OnDeactivate() {
  if (!_atlasArr.empty()) PictureAtlas::OnRequested().Unsubscribe(this);
}

void CustomPopup::RequestAtlas(const std::string& tag, const PictureAtlas::Receiver& callback) {
  for (const PictureAtlas& atlas : _atlasArr) {
    // The first atlas with the tag wins; without a match the callback is not called.
    if (atlas.tag == tag) return callback(atlas);
  }
}

float CustomPopup::ElapsedTime() const {
  return static_cast<float>(Clock::Time() - _opendStartTime);
}

// With a threshold of 0.5, a press 0.3 seconds after the content appeared is refused and one at
// 0.5 is accepted.
bool CustomPopup::CanClose() const { return m_isOpen && ElapsedTime() >= _thresholdCloseTime; }

void CustomPopup::Open() { Open(Transition::Animated); }

void CustomPopup::Open(Transition transition) {
  if (m_isOpen) return;
  m_isOpen = true;
  _isReady = false;
  SetNodeActive(true);
  // Reopening during the close animation must stop its pending completion, which would hide the
  // popup again.
  if (_anim) _anim->ClearAnim();
  _openCoroutine = StartRoutine(OpenRoutine(transition));
}

Routine CustomPopup::OpenRoutine(Transition transition) {
  if (_mainContent) _mainContent->SetActive(false);
  if (transition == Transition::Immediate) {
    co_await Inline(Ready());
  } else {
    co_await Ready();
  }
  // A `Ready` that closed the popup before its first wait found no routine to stop yet.
  if (!m_isOpen) co_return;
  if (!_isReady) {
    Close();
    co_return;
  }

  // Taken after Ready, so time spent loading does not count towards the minimum open time.
  _opendStartTime = Clock::Time();
  OpenAction();
  // Opening now would cancel the close animation and leave a closed popup on the screen.
  if (!m_isOpen) co_return;
  if (_anim && transition == Transition::Immediate) {
    _anim->OpenAtOnce();
  } else {
    PlayOpenAnim();
  }
}

Routine CustomPopup::Ready() {
  _isReady = true;
  co_return;
}

void CustomPopup::OpenAction() {
  if (_mainContent) _mainContent->SetActive(true);
}

void CustomPopup::PlayOpenAnim() {
  if (_anim) {
    _anim->PlayOpen();
  } else {
    OnOpenAnimCompleteListener();
  }
}

void CustomPopup::StartAutoClose() {
  if (_autoCloseTime <= 0) return;
  // A threshold of 2 with an auto close of 1 gives 2.01. The wait starts after the open animation
  // and the threshold counts from the moment the content was shown, so the margin is enough.
  if (_autoCloseTime <= _thresholdCloseTime) {
    _autoCloseTime = _thresholdCloseTime + kAutoCloseMargin;
  }
  _autoCloseRoutine = StartRoutine(AutoCloseRoutine());
}

Routine CustomPopup::AutoCloseRoutine() {
  co_await Seconds(_autoCloseTime);
  AutoClose();
}

void CustomPopup::Close() {
  if (CanClose()) Close(Transition::Animated);
}

void CustomPopup::Close(Transition transition) {
  // Cleared first, so a Close from the callback or a listener is refused instead of running these
  // steps twice.
  m_isOpen = false;
  StopOpenCoroutine();
  StopAutoClose();
  CloseAction();
  // A fault in the requester's code must not leave the popup half closed.
  ContainFaults([this] { InvokeCloseCallback(); });
  OnCloseStart.Raise(*this);
  // A listener has opened it again.
  if (m_isOpen) return;

  // Without an animation the completion runs before this call returns, so the caller can show the
  // next request on the same instance straight away.
  if (_anim && transition == Transition::Animated) {
    _anim->PlayClose();
  } else {
    OnCloseAnimCompleteListener();
  }
}

void CustomPopup::OnCloseAnimCompleteListener() {
  SetNodeActive(false);
  OnCloseComplete.Raise(*this);
  // Skipped when a listener has reopened the popup, since the callback and listeners then belong
  // to the new showing.
  if (!m_isOpen) Clear();
}

void CustomPopup::Clear() {
  CloseCallback = {};
  OnCloseStart.Clear();
  OnCloseComplete.Clear();
}

}  // namespace lumora
