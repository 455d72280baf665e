#pragma once

#include <vector>

#include "app/net/user/vip_info.h"
#include "platform/scene/component.h"
#include "platform/tweens/tween.h"

namespace lumora {

class Button;
class IconVIPCard;
class ScrollView;
class ToggleGroup;
class VIPPopup;

// One grade of the table of benefits.
class VIPPopupBenefitColumn final : public Component {
 public:
  void Bind(Binder& b) override;
  void SetMyGrade(bool isMine);

  VIPGrade grade = VIPGrade::None;

 private:
  void OnCreate() override;
  void OnStart() override;

  Ref<Node> _yourStatus;  // Optional.
  Ref<IconVIPCard> _icon;
};

// The table of benefits, which opens at the player's grade and moves by drag or by its two buttons.
class VIPPopupBenefit final : public Component {
 public:
  void Bind(Binder& b) override;

  void Show();
  void Hide();

  float BENEFITS_COLUMN_SIZE = 150;
  int limitIndex = 5;  // The last column that can be the first in view.
  bool IsShow = false;
  Ref<VIPPopup> Parent;

 private:
  enum class Motion { Jump, Slide };

  void OnCreate() override;

  Routine ShowCoroutine();
  void UpdateMyGrade();
  void OnBenefitsPrev() { StepTo(_currentIndex - 1); }
  void OnBenefitsNext() { StepTo(_currentIndex + 1); }
  void StepTo(int index);
  void OnBenefitsScrollRect();

  void SetCurrentIndex(int index);
  float GetBenefitXpos(int index) const;
  float GetBenefitLimitX() const;
  void UpdateButtonsState(float position);
  void MoveBenefit(float x, Motion motion);
  void MoveComplete();

  Ref<ScrollView> _benefitsScrollRect;
  Ref<ToggleGroup> _benefitsGroup;
  Ref<Button> _benefitsPrev;
  Ref<Button> _benefitsNext;
  std::vector<Ref<VIPPopupBenefitColumn>> _benefitColumns;
  Tween _benefitTween;
  int _currentIndex = 0;
};

}  // namespace lumora
