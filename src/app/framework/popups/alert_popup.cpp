/*
 * Fills one reusable popup with a notice, an alert or a confirmation and decides whether its end
 * counts as submitted. Noti, Alert and Confirm only store their strings through Init; OpenAction
 * copies them to the widgets later, so they must run before the content is shown. Init also
 * empties the image URL, which means SetImageURL has to come after it. _isSubmit carries the
 * outcome from Init or OnSubmit to InvokeCloseCallback.
 */
#include "app/framework/popups/alert_popup.h"

#include "app/framework/images/web_image.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

// Searches inactive nodes too, so the label of a button that starts hidden is still found.
Ref<Text> LabelOf(const Ref<Button>& button) {
  return button ? button->GetNode().GetInChildren<Text>(Inactive::Include) : nullptr;
}

void SetLabel(const Ref<Text>& label, const std::string& text, const std::string& fallback) {
  if (label) label->SetText(text.empty() ? fallback : text);
}

}  // namespace

LUMORA_COMPONENT(AlertPopup);

void AlertPopup::Bind(Binder& b) {
  CustomPopup::Bind(b);
  b.Field("_titlePanel", _titlePanel);
  b.Field("_titleText", _titleText);
  b.Field("_messageText", _messageText);
  b.Field("_buttonPanel", _buttonPanel);
  b.Field("_submitButton", _submitButton);
  b.Field("_imageObject", _imageObject);
  b.Field("_webImage", _webImage);
  b.Field("_spinner", _spinner);
}

void AlertPopup::OnCreate() {
  CustomPopup::OnCreate();
  _cancelText = LabelOf(_closeButton);
  // Read before ShowButtons first overwrites the labels, so a reused popup can return to the
  // template's wording.
  if (_cancelText) DEFAULT_CANCEL_STRING = _cancelText->GetText();
  _submitText = LabelOf(_submitButton);
  if (_submitText) DEFAULT_SUBMIT_STRING = _submitText->GetText();
  _submitButton->onClick.Subscribe(this, &AlertPopup::OnSubmit);
  _defaultFontSize = _messageText->FontSize();
}

void AlertPopup::Noti(std::string message, float time, std::string title) {
  Init(AlertType::Noti, std::move(message), {}, {}, std::move(title));
  // Init leaves the time alone for a notice, so it is set here. With 0 or less StartAutoClose does
  // nothing and the notice stays until something else closes it.
  _autoCloseTime = time;
}

void AlertPopup::Alert(std::string message, std::string submit, std::string title) {
  Init(AlertType::Alert, std::move(message), std::move(submit), {}, std::move(title));
}

void AlertPopup::Confirm(std::string message, std::string submit, std::string cancel,
                         std::string title) {
  Init(AlertType::Confirm, std::move(message), std::move(submit), std::move(cancel),
       std::move(title));
}

void AlertPopup::Init(AlertType type, std::string message, std::string submit, std::string cancel,
                      std::string title) {
  _currentType = type;
  _message = std::move(message);
  _submitMessage = std::move(submit);
  _cancelMessage = std::move(cancel);
  _titleMessage = std::move(title);
  _imageURL.clear();
  // A notice has no submit button, so its closing counts as submitted from the start; the other
  // types turn true in OnSubmit.
  _isSubmit = type == AlertType::Noti;
  // Drops the time that an earlier notice left on this instance.
  if (type != AlertType::Noti) _autoCloseTime = 0;
}

void AlertPopup::SetMessageTextSize(float size) { _messageText->SetFontSize(size); }

void AlertPopup::OpenAction() {
  CustomPopup::OpenAction();
  _messageText->SetText(_message);
  ShowButtons();
  ShowImage();
  _titlePanel->SetActive(!_titleMessage.empty());
  _titleText->SetText(_titleMessage);
}

void AlertPopup::ShowButtons() {
  _buttonPanel->SetActive(_currentType != AlertType::Noti);
  if (_closeButton) _closeButton->SetNodeActive(_currentType == AlertType::Confirm);
  SetLabel(_submitText, _submitMessage, DEFAULT_SUBMIT_STRING);
  SetLabel(_cancelText, _cancelMessage, DEFAULT_CANCEL_STRING);
}

void AlertPopup::ShowImage() {
  if (_imageObject) _imageObject->SetActive(!_imageURL.empty());
  if (_imageURL.empty() || !_webImage || !_spinner) return;
  // Removes the picture of an earlier showing, which would otherwise stay visible while the new
  // one loads.
  _webImage->SetSprite({});
  _spinner->SetActive(true);
  _webImage->Load(_imageURL, {this, [this] { _spinner->SetActive(false); }});
}

void AlertPopup::OnSubmit() {
  // A press that is refused must not turn a later cancel into a submit.
  if (!CanClose()) return;
  _isSubmit = true;
  Close();
}

void AlertPopup::CloseAction() {
  CustomPopup::CloseAction();
  // Undoes SetMessageTextSize: with a template size of 30 and a request for 24, the next showing
  // starts at 30 again.
  _messageText->SetFontSize(_defaultFontSize);
}

void AlertPopup::InvokeCloseCallback() {
  // Reads and resets the flag in one step. A Confirm closed by its cancel button arrives with
  // false, so the callback is skipped.
  if (std::exchange(_isSubmit, false)) CustomPopup::InvokeCloseCallback();
}

void AlertPopup::Clear() {
  CustomPopup::Clear();
  if (_webImage) _webImage->Cancel();
}

}  // namespace lumora
