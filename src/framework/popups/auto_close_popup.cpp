/*
 * Runs a timer for each showing and tells the callback whether the timer or something else closed
 * the popup. The timer's routine sets the close type to MANUAL before it waits and to AUTO just
 * before it calls Close, so a Close in between reports MANUAL.
 */
#include "framework/popups/auto_close_popup.h"

#include "platform/input/input.h"
#include "platform/templates/binder.h"

namespace lumora {

void AutoClosePopup::Init(float autoCloseDelay, CloseCallback onCloseCallback) {
  Popup::Init();
  m_EnableSpaceKey = false;
  m_OnCloseCallback = std::move(onCloseCallback);
  m_AutoCloseDelay = autoCloseDelay;
  // A timer left from an earlier Init would otherwise close this showing too soon.
  StopRoutine(kAutoCloseRoutine);
  StartRoutine(AutoCloseCoroutine(), kAutoCloseRoutine);
}

void AutoClosePopup::Close() {
  // This showing is wound up first: the callbacks below may open the same popup again.
  const CloseCallback onClose = std::exchange(m_OnCloseCallback, {});
  // Copied before the base class closes the popup, since a callback that shows it again may change
  // the member.
  const CloseType closeType = m_CloseType;
  StopRoutine(kAutoCloseRoutine);
  if (m_SkipCloseCoroutine) m_SkipCloseCoroutine->Stop();

  Popup::Close();
  onClose(closeType);
}

Routine AutoClosePopup::OnSkipCloseCoroutine() { co_await NextFrame(); }

void AutoClosePopup::OnFrame() {
  if (!Input::KeyWentDown(Key::Space)) return;
  if (!m_SkipCloseCoroutine) m_SkipCloseCoroutine = StartRoutine(OnSkipCloseCoroutine());
  if (m_EnableSpaceKey) onSpaceInput();
}

Routine AutoClosePopup::AutoCloseCoroutine() {
  m_CloseType = CloseType::MANUAL;
  co_await Seconds(m_AutoCloseDelay);
  m_CloseType = CloseType::AUTO;
  Close();
}

LUMORA_COMPONENT(AutoClosePopup);
LUMORA_COMPONENT(JackpotPopup);

}  // namespace lumora
