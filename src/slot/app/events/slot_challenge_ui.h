#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/core/model/challenge_model.h"
#include "slot/app/screen/slot_ui_module.h"

namespace lumora {

class CanvasGroup;
class ChallengeSlider;
class Image;
class Text;

// The challenge button, and the notice beside it when a mission has passed a milestone.
class SlotChallengeUI : public SlotUIModule {
 public:
  // Follows the mission at one place of the model's list.
  class Achievement {
   public:
    enum class ProgressState { Progress0, Progress30, Progress50, Progress80, Complete = 100 };

    // Another mission than the last one is no change.
    void Update(const ChallengeModel::Challenge& mission);
    bool IsComplete() const { return m_state == ProgressState::Complete; }

    std::optional<ChallengeModel::Challenge> Challenge;
    bool IsStateChanged = false;

   private:
    ProgressState m_state = ProgressState::Progress0;
  };

  void Bind(Binder& b) override;

  void OnInitSlotUI(SlotUI& slotUI) override;
  void SpinStateFromIdle() override { m_isSpinning = true; }
  void NormalIdleState() override { m_isSpinning = false; }
  void ResultState() override;
  void OnExit() override;

 private:
  void OnChallengesUpdated(const ChallengeModel& challenges);
  void OnClick();
  void ShowNotice(std::string message, float progress);
  Routine FadeNoticeInAndOut();
  void HideNotice();

  Ref<CanvasGroup> m_notice;
  Ref<Text> m_messageText;
  Ref<ChallengeSlider> m_progressBar;
  Ref<Text> m_progressText;
  Ref<Image> m_stampMark;

  std::vector<Achievement> m_achievements;
  std::optional<ChallengeModel::Challenge> m_announcement;
  Subscription m_modelSubscription;
  Subscription m_clickSubscription;
  RoutineHandle m_showing;
  bool m_isSpinning = false;
};

}  // namespace lumora
