/*
 * Picks a mission that has just passed a milestone and shows a notice for it when a result is due.
 * A model update refreshes one Achievement for each mission and chooses m_announcement;
 * ResultState turns that choice into a notice, and OnClick uses the same notice to answer a click
 * during a spin. The routine in m_showing fades the notice in and out and clears the announcement
 * at its end.
 */
#include "slot/app/events/slot_challenge_ui.h"

#include <fmt/format.h>

#include <cmath>
#include <utility>

#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "app/core/popups/lm_popup_manager.h"
#include "framework/text/string_util.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "slot/app/events/challenge_slider.h"

namespace lumora {
namespace {

using ProgressState = SlotChallengeUI::Achievement::ProgressState;

constexpr float kTolerance = 1e-6f;
constexpr float kFadeSeconds = 0.2f;
constexpr float kStaySeconds = 5;
constexpr float kFaintStampAlpha = 0.4f;

// The limits are tested from the top down, so 0.85 gives Progress80 and 0.3 gives Progress30.
// Completion is matched within a tolerance, because a float ratio can miss 1 by a rounding error.
ProgressState StateOf(float progress) {
  if (std::abs(progress - 1) < kTolerance) return ProgressState::Complete;
  if (progress >= 0.8f) return ProgressState::Progress80;
  if (progress >= 0.5f) return ProgressState::Progress50;
  if (progress >= 0.3f) return ProgressState::Progress30;
  return ProgressState::Progress0;
}

}  // namespace

LUMORA_COMPONENT(SlotChallengeUI);

void SlotChallengeUI::Achievement::Update(const ChallengeModel::Challenge& mission) {
  const ProgressState state = StateOf(mission.Progress());
  // Must come before the two assignments, which overwrite what it compares. Going from 0.4 to 0.6
  // crosses from Progress30 to Progress50 and counts; 0.6 to 0.7 stays in Progress50 and does not.
  // A place that held no mission yet reports no change.
  IsStateChanged = Challenge && Challenge->ID == mission.ID && state != m_state;
  Challenge = mission;
  m_state = state;
}

void SlotChallengeUI::Bind(Binder& b) {
  SlotUIModule::Bind(b);
  b.Field("notice", m_notice);
  b.Field("messageText", m_messageText);
  b.Field("progressBar", m_progressBar);
  b.Field("progressText", m_progressText);
  b.Field("stampMark", m_stampMark);
}

void SlotChallengeUI::OnInitSlotUI(SlotUI& slotUI) {
  SlotUIModule::OnInitSlotUI(slotUI);
  HideNotice();
  ChallengeModel& challenges = Lumora::Instance().Model->Challenge;
  m_modelSubscription = challenges.OnUpdate.Subscribe(this, &SlotChallengeUI::OnChallengesUpdated);
  m_clickSubscription = GetNode().Get<Button>()->onClick.Subscribe(this, &SlotChallengeUI::OnClick);
  // Takes in the missions as they stand, which become the base for comparing later updates.
  OnChallengesUpdated(challenges);
}

// The module stays in the scene for the next game.
void SlotChallengeUI::OnExit() {
  m_modelSubscription.Cancel();
  m_clickSubscription.Cancel();
  m_achievements.clear();
  m_isSpinning = false;
}

void SlotChallengeUI::OnChallengesUpdated(const ChallengeModel& challenges) {
  // Places that remain keep their entries, whose earlier state Update needs.
  m_achievements.resize(challenges.ChallengeCount());
  // Each update chooses afresh, so one that passes no milestone withdraws an earlier choice.
  m_announcement.reset();
  bool hasCompleted = false;
  for (int i = 0; i < challenges.ChallengeCount(); ++i) {
    const ChallengeModel::Challenge mission = *challenges.GetChallenge(i);
    Achievement& achievement = m_achievements[i];
    achievement.Update(mission);
    hasCompleted |= achievement.IsComplete();
    // Among several changed missions the one furthest along wins; on a tie the earlier in the list
    // stays.
    const bool leads = !m_announcement || mission.Progress() > m_announcement->Progress();
    if (achievement.IsStateChanged && leads) m_announcement = mission;
  }
  m_stampMark->SetAlpha(hasCompleted ? 1 : kFaintStampAlpha);
}

// The chosen mission stays chosen while its notice shows, so that a result meanwhile starts it
// again; it is forgotten as a notice ends.
void SlotChallengeUI::ResultState() {
  if (!m_announcement) return;
  const ChallengeModel::Challenge& mission = *m_announcement;
  const bool hasReward = mission.IsCompleted() && !mission.Collected;
  // ShowNotice returns at once while a notice runs, so the old one is stopped first. Stopping it
  // also skips the reset at the routine's end, so `mission` still refers to a value.
  HideNotice();
  ShowNotice(hasReward ? "<color=#00ff00>YOU'VE COMPLETED A CHALLENGE</color>" : mission.Message,
             mission.Progress());
}

void SlotChallengeUI::OnClick() {
  if (m_isSpinning) {
    ShowNotice("<color=#ffff00>PLEASE USE AFTER SPIN</color>", 0);
  } else {
    Lumora::Instance().Popup->OpenChallenge();
  }
}

void SlotChallengeUI::ShowNotice(std::string message, float progress) {
  if (m_showing.IsRunning()) return;
  m_notice->SetNodeActive(true);
  // The hint during a spin passes 0 and so hides the bar, even if an announcement fills in its
  // numbers below.
  const bool hasBar = std::abs(progress) >= kTolerance;
  m_progressBar->SetNodeActive(hasBar);
  if (m_announcement) {
    m_progressBar->UpdateSlider(m_announcement->Current, m_announcement->Max, 0);
    m_progressText->SetText(fmt::format("{} / {} ", StringUtil::ToComma(m_announcement->Current),
                                        StringUtil::ToComma(m_announcement->Max)));
  }
  m_messageText->SetText(std::move(message));
  m_showing = StartRoutine(FadeNoticeInAndOut());
}

Routine SlotChallengeUI::FadeNoticeInAndOut() {
  co_await FadeTo(m_notice, 1, kFadeSeconds);
  co_await Seconds(kStaySeconds);
  co_await FadeTo(m_notice, 0, kFadeSeconds);
  m_notice->SetNodeActive(false);
  m_announcement.reset();
}

void SlotChallengeUI::HideNotice() {
  m_showing.Stop();
  // A fade still under way would go on changing the alpha that is set next.
  KillTweens(m_notice);
  m_notice->SetAlpha(0);
  m_notice->SetNodeActive(false);
}

}  // namespace lumora
