#include "platform/services/local/plain_dialog.h"

#include "platform/templates/binder.h"
#include "platform/templates/library.h"
#include "platform/ui/text.h"

namespace lumora {

void PlainDialog::Show(const std::string& title, const std::string& message,
                       const std::vector<std::string>& buttons, Callback<int> onChoice) {
  Node& node = Instantiate(*Library::BuiltIn().Template(kTemplate));
  node.KeepAcrossScenes();
  PlainDialog& dialog = *node.Get<PlainDialog>();
  dialog.m_title->SetText(title);
  dialog.m_message->SetText(message);
  dialog.m_onChoice = std::move(onChoice);
  for (size_t i = 0; i < dialog.m_buttons.size(); ++i) {
    Node& button = *dialog.m_buttons[i];
    button.SetActive(i < buttons.size());
    if (i < buttons.size()) button.GetInChildren<Text>()->SetText(buttons[i]);
  }
}

void PlainDialog::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("title", m_title);
  b.Field("message", m_message);
  b.Field("buttons", m_buttons);
  b.Handler("Choose", &PlainDialog::Choose);
}

void PlainDialog::Choose(int index) {
  GetNode().Destroy();
  m_onChoice.CallOnce(index);
}

LUMORA_COMPONENT(PlainDialog);

}  // namespace lumora
