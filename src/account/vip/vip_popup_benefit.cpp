/*
 * Shows the grades as columns of a scrolling table and marks the player's own. Show starts
 * ShowCoroutine, which waits a frame and then jumps to the player's column; the two buttons slide
 * through StepTo, and a drag arrives in OnBenefitsScrollRect. All these paths set _currentIndex
 * before UpdateButtonsState, which reads it. The scroll view is off while a slide runs, and
 * MoveComplete turns it on again.
 */
#include "account/vip/vip_popup_benefit.h"

#include <algorithm>

#include "app/net/user/user.h"
#include "lobby/icons/icon_vip_card.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/toggle.h"

namespace lumora {
namespace {

constexpr float kSlideSeconds = 0.2f;
constexpr float kLastStepX = -675;  // Left of this there is no next column to step to.

VIPGrade MyGrade() { return User::Me().VIPInfo.Get().grade; }

}  // namespace

LUMORA_COMPONENT(VIPPopupBenefitColumn);
LUMORA_COMPONENT(VIPPopupBenefit);

void VIPPopupBenefitColumn::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("grade", grade);
  b.Field("_yourStatus", _yourStatus);
}

void VIPPopupBenefitColumn::OnCreate() { _icon = GetNode().GetInChildren<IconVIPCard>(); }

void VIPPopupBenefitColumn::OnStart() { _icon->UpdateIcon(grade); }

void VIPPopupBenefitColumn::SetMyGrade(bool isMine) {
  if (_yourStatus) _yourStatus->SetActive(isMine);
}

void VIPPopupBenefit::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("BENEFITS_COLUMN_SIZE", BENEFITS_COLUMN_SIZE);
  b.Field("limitIndex", limitIndex);
  b.Field("_benefitsScrollRect", _benefitsScrollRect);
  b.Field("_benefitsGroup", _benefitsGroup);
  b.Field("_benefitsPrev", _benefitsPrev);
  b.Field("_benefitsNext", _benefitsNext);
}

void VIPPopupBenefit::OnCreate() {
  // Inactive columns are included because UpdateMyGrade switches the VVIP column off, and must
  // still reach it to switch it on.
  _benefitColumns = GetNode().GetAllInChildren<VIPPopupBenefitColumn>(Inactive::Include);
  _benefitsScrollRect->onValueChanged.Subscribe(this, &VIPPopupBenefit::OnBenefitsScrollRect);
  _benefitsPrev->onClick.Subscribe(this, &VIPPopupBenefit::OnBenefitsPrev);
  _benefitsNext->onClick.Subscribe(this, &VIPPopupBenefit::OnBenefitsNext);
  _benefitsScrollRect->SetEnabled(false);
}

void VIPPopupBenefit::Show() {
  IsShow = true;
  _currentIndex = -1;
  SetNodeActive(true);
  StartRoutine(ShowCoroutine());
}

void VIPPopupBenefit::Hide() {
  IsShow = false;
  // A slide left running would end in MoveComplete and enable the scroll view of a hidden table.
  _benefitTween.Kill();
  SetNodeActive(false);
  _benefitsScrollRect->SetEnabled(false);
}

Routine VIPPopupBenefit::ShowCoroutine() {
  _benefitsScrollRect->SetEnabled(false);
  if (const auto chosen = _benefitsGroup->Selected()) chosen->SetOn(false);
  UpdateMyGrade();
  co_await NextFrame();  // For the layout to settle the table's width.

  // Grade n opens at column n - 1, and a value below 1 counts as 1. Grade 3 gives index 2 and, at
  // 150 a column, x = -300. Grade 7 would give 6, which SetCurrentIndex cuts to the default limit
  // of 5, so x is taken from _currentIndex.
  SetCurrentIndex(std::max(static_cast<int>(MyGrade()), 1) - 1);
  const float x = GetBenefitXpos(_currentIndex);
  UpdateButtonsState(x);
  MoveBenefit(x, Motion::Jump);
}

void VIPPopupBenefit::UpdateMyGrade() {
  for (const auto& column : _benefitColumns) {
    const bool isMine = column->grade == MyGrade();
    // Only a VVIP player sees this column. The activity of the others is left alone.
    if (column->grade == VIPGrade::VVIP) column->SetNodeActive(isMine);
    column->SetMyGrade(isMine);
  }
}

// The index and the buttons take the target's values at once, without waiting for the slide to
// end.
void VIPPopupBenefit::StepTo(int index) {
  SetCurrentIndex(index);
  const float x = GetBenefitXpos(index);
  UpdateButtonsState(x);
  MoveBenefit(x, Motion::Slide);
}

void VIPPopupBenefit::OnBenefitsScrollRect() {
  const float x = _benefitsScrollRect->content->AnchoredPosition().x;
  // The content moves left as the table advances, hence the minus. The cast drops the fraction, so
  // x = -310 gives 310 / 150 = 2.07 and index 2: a column counts as first until it has wholly
  // passed. A drag beyond the start gives 0.
  SetCurrentIndex(static_cast<int>(-x / BENEFITS_COLUMN_SIZE));
  UpdateButtonsState(x);
}

void VIPPopupBenefit::SetCurrentIndex(int index) {
  _currentIndex = std::clamp(index, 0, limitIndex);
}

float VIPPopupBenefit::GetBenefitXpos(int index) const {
  return -BENEFITS_COLUMN_SIZE * static_cast<float>(index);
}

// The lowest x that MoveBenefit allows. A viewport of 600 and a content of 1200 give -600.
float VIPPopupBenefit::GetBenefitLimitX() const {
  return _benefitsScrollRect->Viewport().Size().x - _benefitsScrollRect->content->Size().x;
}

void VIPPopupBenefit::UpdateButtonsState(float position) {
  const bool isAtStart = _currentIndex < 1;
  _benefitsPrev->SetInteractable(!isAtStart);
  // With columns of 150, column 4 lies at -600 and keeps the button on, while column 5 at -750 is
  // past -675 and turns it off.
  _benefitsNext->SetInteractable(isAtStart || position >= kLastStepX);
}

void VIPPopupBenefit::MoveBenefit(float x, Motion motion) {
  const Ref<Node> table = _benefitsScrollRect->content;
  // The order matters for a table narrower than its viewport, whose limit is positive. A limit of
  // 150 would push x to 150, and the outer min brings it back to 0.
  x = std::min(std::max(x, GetBenefitLimitX()), 0.0f);
  // Two slides at once would pull the table to different places.
  _benefitTween.Kill();
  if (motion == Motion::Jump) {
    table->SetAnchoredPosition({x, table->AnchoredPosition().y});
    // No tween will report the end of a jump, and ShowCoroutine has turned scrolling off before
    // it.
    MoveComplete();
  } else {
    _benefitsScrollRect->SetEnabled(false);
    _benefitTween = SlideXTo(table, x, kSlideSeconds)
                        .Ease(Ease::OutCubic)
                        .OnComplete({this, &VIPPopupBenefit::MoveComplete});
  }
}

void VIPPopupBenefit::MoveComplete() { _benefitsScrollRect->SetEnabled(true); }

}  // namespace lumora
