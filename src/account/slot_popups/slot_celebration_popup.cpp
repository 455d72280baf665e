/*
 * Plays a win celebration: an animator state and a coin count side by side, then an optional share
 * on closing. `OpenAction` chooses the show and starts `WinAnim`, which waits, sets the animator
 * flag and starts the count. The skip flag links the parts: `Skip`, `MoveUP` and the routines all
 * act on it.
 */
#include "account/slot_popups/slot_celebration_popup.h"

#include "app/net/user/user.h"
#include "framework/sound/sound_manager.h"
#include "platform/animation/animator.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"

namespace lumora {
namespace {

constexpr const char* PARAM_GOLOOP = "goLoop";
constexpr float kLeadIn = 0.5f;

}  // namespace

void SlotCelebrationPopup::Bind(Binder& b) {
  SlotCountPopup::Bind(b);
  b.Field("_share", _share);
  b.Field("_shareToggle", _shareToggle);
  b.Handler("MoveUP", &SlotCelebrationPopup::MoveUP);
  b.Handler("GoLoop", &SlotCelebrationPopup::GoLoop);
}

void SlotCelebrationPopup::OnCreate() {
  SlotCountPopup::OnCreate();
  _animator = GetNode().Get<Animator>();
  _shareToggle->onValueChanged.Subscribe(this, [this](bool isOn) { _isShareCheck = isOn; });
}

void SlotCelebrationPopup::PrepareControls(bool share) {
  _closeButton->SetInteractable(false);
  _isShareCheck = share;
  _share->SetActive(!User::Me().IsGuest());
  // Set quietly because `_isShareCheck` already has the value and the listener need not run.
  _shareToggle->SetOnQuietly(share);
}

void SlotCelebrationPopup::OpenAction() {
  SlotCountPopup::OpenAction();
  // The old show is replaced only after `ChooseShow` returns, so the choice can still look at
  // `PreviousShow`.
  m_show = ChooseShow();
  SoundManager::Instance().PlayFX(m_show.sound);
  m_showing = StartRoutine(WinAnim());
}

Routine SlotCelebrationPopup::WinAnim() {
  co_await Seconds(kLeadIn);
  // A skip during the lead-in has shown the whole win already.
  if (_skipable) ShowNothingWon();
  if (m_show.state.empty()) {
    Close();
    co_return;
  }
  _animator->SetBool(m_show.parameter, true);
  co_await NextFrame();
  // A skip during the lead-in has shown the whole win already.
  if (_skipable) StartCount(m_show.countTime);
  co_await CheckAutoCloseCoroutine();
}

Routine SlotCelebrationPopup::UntilCounted() {
  // Waits in whole seconds: a count of 2.5 ends after 3, and a skip is noticed up to a second
  // late.
  for (int elapsed = 0; static_cast<float>(elapsed) < m_show.countTime && _skipable; ++elapsed) {
    co_await Seconds(1);
  }
}

void SlotCelebrationPopup::UnlockCloseButton() { _closeButton->SetInteractable(true); }

bool SlotCelebrationPopup::IsShowPlaying() const { return _animator->IsIn(m_show.state); }

void SlotCelebrationPopup::Skip() {
  if (!_skipable) return;
  _animator->PlayFromSeconds(m_show.state, m_show.skipTime);
  SkipCount();
  SoundManager::Instance().StopFX(m_show.sound.id);
}

// The flag is tested before it is cleared. If it is already off, the count was skipped and its end
// sound is due; otherwise this call ends the time for skipping.
void SlotCelebrationPopup::MoveUP() {
  if (!_skipable) SoundManager::Instance().PlayFX(m_show.endSound);
  SkipEnable(false);
}

void SlotCelebrationPopup::GoLoop() { _animator->SetTrigger(PARAM_GOLOOP); }

void SlotCelebrationPopup::CloseAction() {
  m_showing.Stop();
  _animator->SetBool(m_show.parameter, false);
  SlotCountPopup::CloseAction();
  if (!_isShareCheck) return;

  // The callback is moved out of the member into the closure, so it runs after the share and the
  // member is left empty.
  const auto afterShare = [this, onClose = std::exchange(CloseCallback, {})] { onClose(*this); };
  ShareFeed::Share(m_show.feed, _wincoin, {this, afterShare});
}

}  // namespace lumora
