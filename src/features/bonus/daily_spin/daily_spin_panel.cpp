/*
 * Opens and closes the daily spin's panels and, for those with a collect button, claims the reward
 * from the inbox. Offer opens the panel and stores the callback; a click then claims, waits for
 * the reward to land, runs the callback and closes.
 */
#include "features/bonus/daily_spin/daily_spin_panel.h"

#include "account/common/inbox_claim.h"
#include "app/core/constants.h"
#include "app/framework/counters/number_count.h"
#include "features/bonus/daily_spin/daily_spin_popup.h"
#include "framework/sound/sound_manager.h"
#include "platform/animation/animator.h"
#include "platform/ui/button.h"

namespace lumora {
namespace {

constexpr float kSecondsAfterLanding = 0.3f;

}  // namespace

void DailySpinPanel::Hide() {
  _isOpen = false;
  SetNodeActive(false);
}

bool DailySpinPanel::Show() {
  if (_isOpen) return false;
  Hide();  // Ends a close animation.
  _isOpen = true;
  SetNodeActive(true);
  return true;
}

void DailySpinPanel::Close() {
  // The flag drops before the animation ends, so Show can reopen the panel while it is still
  // closing.
  if (std::exchange(_isOpen, false)) GetNode().Get<Animator>()->SetTrigger("close");
}

void DailySpinPanel::StartWinSound() {
  SoundManager::Instance().PlayFX(Constants::Sound::COMMON_WIN);
}

void DailySpinPanel::EndWinSound(const NumberCount& count) {
  if (count.GetNumber() == 0) return;
  SoundManager::Instance().StopFX(Constants::Sound::COMMON_WIN.id);
  SoundManager::Instance().PlayFX(Constants::Sound::COMMON_WIN_STOP);
}

void DailySpinCollectPanel::OnCreate() {
  m_collectButton->onClick.Subscribe(this, &DailySpinCollectPanel::OnClick);
}

void DailySpinCollectPanel::Init(DailySpinPopup& parent) {
  _parent = parent;
  Hide();
}

bool DailySpinCollectPanel::Offer(Callback<> onDone) {
  if (!Show()) return false;
  _cb = std::move(onDone);
  m_collectButton->SetInteractable(true);
  return true;
}

Routine DailySpinCollectPanel::ClaimReward() {
  // Disabled until the next Offer, so one offer cannot be claimed twice.
  m_collectButton->SetInteractable(false);
  const InboxClaim claim = co_await CollectInboxEntry(
      _parent->SpinRewardInboxID, m_collectButton->GetNode(), {.playsSound = true});
  if (claim.IsSuccess()) {
    co_await claim.flight;
    co_await Seconds(kSecondsAfterLanding);
  }
  // For the complete popup this is AllSpinComplete, which brings back the close button, so a
  // failed claim must get here too.
  _cb.CallOnce();
  Close();
}

}  // namespace lumora
