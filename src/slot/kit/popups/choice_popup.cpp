#include "slot/kit/popups/choice_popup.h"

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
  GamePopup::Init(autoCloseDelay, {this, [this, onChoice](CloseType) { onChoice(m_Choice); }});
}

void ChoicePopup::OnChoice(int choice) {
  if (IsLocked()) return;
  m_Choice = choice;
  Close();
}

}  // namespace lumora
