/*
 * Turns one stored state into the look and clickability of a machine's buttons, and turns clicks
 * into callbacks for the owner. The gem button and the buy button share one click handler, and the
 * state set by UpdateButtonState decides which action a click means. Either action moves the
 * control to ReadyToSpin, which leaves only the lever clickable. Nothing here leads back to Ready
 * or Buy, so the owner must call UpdateButtonState for the next round.
 */
#include "features/minigames/lucky_machine/lucky_machine_step_button.h"

#include "account/common/reward_text.h"
#include "app/framework/counters/number_count.h"
#include "platform/animation/animator.h"
#include "platform/scene/node.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"

namespace lumora {
namespace {

constexpr char kArrowParameter[] = "isReadyToSpin";

// A button that is not bound is skipped, so the state changes work with a partial set of buttons.
void SetClickable(const Ref<Button>& button, bool on) {
  if (button) button->SetInteractable(on);
}

}  // namespace

LUMORA_COMPONENT(LuckyMachineStepButton);

void LuckyMachineStepButton::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_ready", _ready);
  b.Field("_readySet", _readySet);
  b.Field("_buy", _buy);
  b.Field("_buySet", _buySet);
  b.Field("_stepButton", _stepButton);
  b.Field("_buyButton", _buyButton);
  b.Field("_spinToReadyButton", _spinToReadyButton);
  b.Field("_prizeText", _prizeText);
  b.Field("_gemText", _gemText);
  b.Field("_arrowAnim", _arrowAnim);
}

// Uses the three buttons without a null check, so they must be bound before this runs. Each call
// adds subscriptions.
void LuckyMachineStepButton::Init(LuckyMachineItem& /*machine*/) {
  _stepButton->onClick.Subscribe(this, &LuckyMachineStepButton::OnClickStepButton);
  _buyButton->onClick.Subscribe(this, &LuckyMachineStepButton::OnClickStepButton);
  _spinToReadyButton->onClick.Subscribe(this, &LuckyMachineStepButton::OnClickSpinToReady);
}

void LuckyMachineStepButton::SetData(int gem, double prize) {
  _gem = gem;
  _prize = prize;
  UpdateTexts();
}

void LuckyMachineStepButton::UpdateTexts() {
  // The number is unsigned, so the unset gem value of -1 is raised to 0 before the cast instead of
  // wrapping to a huge count.
  if (_gemText) _gemText->SetNumber(static_cast<uint64_t>(std::max(_gem, 0)), 0);
  if (_prizeText) _prizeText->SetText("$" + PriceText(_prize));
}

void LuckyMachineStepButton::OnActivate() {
  // Both values start at -1, so an activation before SetData leaves the texts alone.
  if (_gem != kNoGem && _prize != kNoPrize) UpdateTexts();
}

void LuckyMachineStepButton::UpdateButtonState(LuckyMachineButtonState state) {
  _buttonState = state;
  switch (state) {
    case LuckyMachineButtonState::Ready:
    case LuckyMachineButtonState::Buy:
      SetActiveStepContent(state == LuckyMachineButtonState::Ready);
      SetSpinToReadyClickableButton(false);
      SetClickableStepButton(true);
      SetReadyArrow();
      break;
    // The price content is not switched here, so the machine keeps the gem or dollar look it had
    // when it was clicked.
    case LuckyMachineButtonState::ReadyToSpin:
      SetClickableStepButton(false);
      SetSpinToReadyClickableButton(true);
      SetSpinToReadyArrow();
      break;
    default: break;
  }
}

// In None and ReadyToSpin a click does nothing, even if it still reaches the handler.
void LuckyMachineStepButton::OnClickStepButton() {
  if (_buttonState == LuckyMachineButtonState::Buy) {
    OnClickBuy();
  } else if (_buttonState == LuckyMachineButtonState::Ready) {
    OnClickReady();
  }
}

void LuckyMachineStepButton::OnClickReady() {
  // The state changes before the callback, so a state that the owner sets inside the callback is
  // the one that stays.
  UpdateButtonState(LuckyMachineButtonState::ReadyToSpin);
  OnClickReadyCallback();
}

void LuckyMachineStepButton::OnClickBuy() {
  UpdateButtonState(LuckyMachineButtonState::ReadyToSpin);
  OnClickBuyCallback();
}

void LuckyMachineStepButton::OnClickSpinToReady() {
  // The lever is locked before the owner hears of the pull, so a second click cannot start another
  // draw. The state itself stays ReadyToSpin.
  SetSpinToReadyClickableButton(false);
  OnClickSpinToReadyCallback();
}

void LuckyMachineStepButton::SetActiveStepContent(bool isReady) {
  for (const Ref<Node>& look : {_ready, _readySet}) {
    if (look) look->SetActive(isReady);
  }
  for (const Ref<Node>& look : {_buy, _buySet}) {
    if (look) look->SetActive(!isReady);
  }
  UpdateTexts();
}

void LuckyMachineStepButton::SetClickableButtons(bool on) {
  SetClickableStepButton(on);
  SetSpinToReadyClickableButton(on);
}

void LuckyMachineStepButton::SetClickableStepButton(bool on) {
  SetClickable(_stepButton, on);
  SetClickable(_buyButton, on);
}

void LuckyMachineStepButton::SetSpinToReadyClickableButton(bool on) {
  SetClickable(_spinToReadyButton, on);
}

void LuckyMachineStepButton::SetReadyArrow() {
  if (_arrowAnim) _arrowAnim->SetBool(kArrowParameter, false);
}

void LuckyMachineStepButton::SetSpinToReadyArrow() {
  if (_arrowAnim) _arrowAnim->SetBool(kArrowParameter, true);
}

}  // namespace lumora
