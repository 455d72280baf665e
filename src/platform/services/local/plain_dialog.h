#pragma once

#include <string>
#include <vector>

#include "platform/events/callback.h"
#include "platform/scene/component.h"

namespace lumora {

class Text;

// What the stand-ins show where the system would show a dialog of its own. It lies over everything
// and outlasts scenes.
class PlainDialog final : public Component {
 public:
  static constexpr const char* kTemplate = "services/PlainDialog";

  // With one to three buttons. `onChoice` gets the index of the one that closed it.
  static void Show(const std::string& title, const std::string& message,
                   const std::vector<std::string>& buttons, Callback<int> onChoice);

  void Bind(Binder& b) override;

 private:
  void Choose(int index);

  Ref<Text> m_title;
  Ref<Text> m_message;
  std::vector<Ref<Node>> m_buttons;
  Callback<int> m_onChoice;
};

}  // namespace lumora
