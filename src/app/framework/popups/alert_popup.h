#pragma once

#include <string>

#include "app/framework/popups/custom_popup.h"

namespace lumora {

class Text;
class WebImage;

// The general message popup ("kit/app/alert"). The request's initializer fills it with one of
// `Noti`, `Alert` and `Confirm`, and then with a picture or a text size if it wants those.
//
// The close callback runs when the submit button was pressed, or when a notice closes.
class AlertPopup final : public CustomPopup {
 public:
  enum class AlertType { Noti, Alert, Confirm };

  void Bind(Binder& b) override;

  // An empty button text leaves the template's label; an empty title hides the title.
  void Noti(std::string message, float time, std::string title = {});
  void Alert(std::string message, std::string submit = {}, std::string title = {});
  void Confirm(std::string message, std::string submit = {}, std::string cancel = {},
               std::string title = {});
  void Init(AlertType type, std::string message, std::string submit, std::string cancel,
            std::string title);

  void SetImageURL(std::string url) { _imageURL = std::move(url); }
  // For this showing only.
  void SetMessageTextSize(float size);

  bool CanOverlap() const override { return true; }
  bool IsReplaceable() const override { return _currentType == AlertType::Noti; }

 private:
  void OnCreate() override;
  void OpenAction() override;
  void CloseAction() override;
  void InvokeCloseCallback() override;
  void Clear() override;

  void ShowButtons();
  void ShowImage();
  void OnSubmit();

  Ref<Node> _titlePanel;
  Ref<Text> _titleText;
  Ref<Text> _messageText;
  Ref<Node> _buttonPanel;
  Ref<Button> _submitButton;  // The close button is the cancel button.
  Ref<Node> _imageObject;
  Ref<WebImage> _webImage;
  Ref<Node> _spinner;

  Ref<Text> _submitText;
  Ref<Text> _cancelText;
  std::string DEFAULT_SUBMIT_STRING;
  std::string DEFAULT_CANCEL_STRING;
  float _defaultFontSize = 0;

  AlertType _currentType = AlertType::Noti;
  std::string _message;
  std::string _submitMessage;
  std::string _cancelMessage;
  std::string _titleMessage;
  std::string _imageURL;
  bool _isSubmit = false;
};

}  // namespace lumora
