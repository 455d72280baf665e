#pragma once

#include "app/framework/popups/custom_popup.h"
#include "platform/base/json.h"

namespace lumora {

class Text;

// The help desk's latest reply, with the question that it answers.
class NeedHelpPopup final : public CustomPopup {
 public:
  void Bind(Binder& b) override;
  // Closes the popup when there is no reply.
  void SetData(const Json& data);

 private:
  Routine Ready() override;

  Ref<Text> _questionDateText;
  Ref<Text> _questionText;
  Ref<Text> _answerText;
  Ref<Text> _answerDateText;
};

}  // namespace lumora
