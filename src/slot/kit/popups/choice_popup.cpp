/*
 * Two popups that turn a tapped button into a number. `ChoicePopup` stores the number and closes,
 * and the close reports it; `AnsweredChoicePopup` reports it from a routine while it stays open.
 * There a set `m_onChoice` means that a pick is still to be handed on: `Close` then makes or
 * awaits a pick, and reaches the base's close only once it is empty.
 */
#include "slot/kit/popups/choice_popup.h"

#include "platform/scene/random.h"
#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(ChoicePopup);

void ChoicePopup::Bind(Binder& b) {
  GamePopup::Bind(b);
  b.Field("m_Buttons", m_Buttons);
  b.Handler("OnChoice", &ChoicePopup::OnChoice);
}

void ChoicePopup::Init(int defaultChoice, Callback<int> onChoice, float autoCloseDelay) {
  m_Choice = defaultChoice;
  for (const Ref<Node>& button : m_Buttons) OfferButton(button, true);
  // `m_Choice` is read when the popup closes, not here, so a pick made meanwhile replaces the
  // default.
  GamePopup::Init(autoCloseDelay, {this, [this, onChoice](CloseType) { onChoice(m_Choice); }});
}

void ChoicePopup::OnChoice(int choice) {
  if (IsLocked()) return;
  m_Choice = choice;
  Close();
}

LUMORA_COMPONENT(AnsweredChoicePopup);

void AnsweredChoicePopup::Bind(Binder& b) {
  GamePopup::Bind(b);
  b.Field("m_Buttons", m_Buttons);
  b.Handler("OnChoice", &AnsweredChoicePopup::OnChoice);
}

void AnsweredChoicePopup::Init(int defaultChoice, Callback<int> onChoice, float autoCloseDelay,
                               CloseCallback onCloseCallback) {
  m_Choice = defaultChoice;
  m_onChoice = std::move(onChoice);
  m_picked = false;
  for (const Ref<Button>& button : std::exchange(m_keptLit, {})) button->dimsWhenLocked = true;
  for (const Ref<Node>& button : m_Buttons) OfferButton(button, true);
  GamePopup::Init(autoCloseDelay, std::move(onCloseCallback));
}

void AnsweredChoicePopup::OnChoice(int choice) {
  if (m_picked || !m_onChoice) return;
  m_picked = true;
  KeepLit(choice);
  SetButtonsUsable(false);
  ShowPick(choice);
  StartRoutine(HandOn(choice));
}

Routine AnsweredChoicePopup::HandOn(int choice) {
  co_await Seconds(GetPick().shownFor);
  // With `m_onChoice` empty, a timer that still ran would get through `Close` and shut the popup
  // before the answer.
  StopRoutine(kAutoCloseRoutine);
  // Emptied before the call, so `HasHandedOn` is already true for whatever the callback does.
  if (m_onChoice) std::exchange(m_onChoice, {})(choice);
}

void AnsweredChoicePopup::KeepLit(int choice) {
  // Choices count from 1: with three buttons, choice 3 is index 2, while 0 or 4 lights none.
  if (choice < 1 || choice > std::ssize(m_Buttons) || !m_Buttons[choice - 1]) return;
  for (const Ref<Button>& button :
       m_Buttons[choice - 1]->GetAllInChildren<Button>(Inactive::Include)) {
    // Buttons that never dimmed are left out of the list, or the next `Init` would make them dim.
    if (!button->dimsWhenLocked) continue;
    button->dimsWhenLocked = false;
    m_keptLit.push_back(button);
  }
}

void AnsweredChoicePopup::SetButtonsUsable(bool usable) {
  // The opening's cue may ask for usable buttons after an early pick; `m_picked` turns that down.
  GamePopup::SetButtonsUsable(usable && !m_picked);
}

void AnsweredChoicePopup::ReceiveChoiceResult() {
  HideButtons();
  m_onChoice = {};
  GamePopup::Close();
}

void AnsweredChoicePopup::Close() {
  if (m_onChoice) {
    OnChoice(m_Choice);
    return;
  }
  GamePopup::Close();
}

void AnsweredChoicePopup::onSpaceInput() {
  m_EnableSpaceKey = false;
  // The upper bound is left out: 3 choices give `Range(1, 4)`, so 1, 2 or 3.
  OnChoice(Random::Range(1, GetPick().choices + 1));
}

}  // namespace lumora
