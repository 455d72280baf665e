#pragma once

#include "app/framework/popups/custom_popup.h"
#include "app/framework/popups/popup_message.h"

namespace lumora {

class Text;
class TextField;

// The form for a question to the help desk.
class NeedHelpQPopup final : public CustomPopup {
 public:
  enum class AlertType {
    ALERT_COMPLETE = 0,
    ALERT_USERID = -1,
    ALERT_EMPTY = -2,
    ALERT_SHORT = -3
  };

  void Bind(Binder& b) override;

  AlertType GetAlertType() const;
  bool IsValid() const { return GetAlertType() == AlertType::ALERT_COMPLETE; }
  static PopupMessage GetMessage(AlertType type);

 private:
  void OnCreate() override;
  void OpenAction() override;

  void OnSend();
  Routine Send();

  Ref<Button> _sendButton;
  Ref<Text> _dateText;
  Ref<Text> _idText;
  Ref<TextField> _bodyText;
};

}  // namespace lumora
