#include "account/help_desk/need_help_q_popup.h"

#include <fmt/format.h>

#include "account/common/failure_alert.h"
#include "account/common/spinner.h"
#include "app/core/constants.h"
#include "app/core/lumora.h"
#include "app/core/requests/lm_http.h"
#include "app/net/user/user.h"
#include "app/net/utilities/time_util.h"
#include "framework/text/utf8.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/text_field.h"

namespace lumora {
namespace {

constexpr std::string_view FORMAT_ID = "<color=#FFDE00> MY APP ID </color> [ {0} ]";
constexpr std::string_view FORMAT_DATE = "<color=#FFDE00> DATE </color> {0}";
constexpr size_t kShortestQuestion = 2;

}  // namespace

LUMORA_COMPONENT(NeedHelpQPopup);

void NeedHelpQPopup::Bind(Binder& b) {
  CustomPopup::Bind(b);
  b.Field("_sendButton", _sendButton);
  b.Field("_dateText", _dateText);
  b.Field("_idText", _idText);
  b.Field("_bodyText", _bodyText);
}

void NeedHelpQPopup::OnCreate() {
  CustomPopup::OnCreate();
  _sendButton->onClick.Subscribe(this, &NeedHelpQPopup::OnSend);
}

void NeedHelpQPopup::OpenAction() {
  CustomPopup::OpenAction();
  _dateText->SetText(fmt::format(FORMAT_DATE, TimeUtil::LongDateTime()));
  _idText->SetText(fmt::format(FORMAT_ID, User::Me().UserID));
  _bodyText->SetText("");
}

NeedHelpQPopup::AlertType NeedHelpQPopup::GetAlertType() const {
  if (User::Me().UserID.empty()) return AlertType::ALERT_USERID;
  const size_t length = Utf16Length(_bodyText->GetText());
  if (length == 0) return AlertType::ALERT_EMPTY;
  return length < kShortestQuestion ? AlertType::ALERT_SHORT : AlertType::ALERT_COMPLETE;
}

PopupMessage NeedHelpQPopup::GetMessage(AlertType type) {
  switch (type) {
    case AlertType::ALERT_COMPLETE: return Constants::Popups::TTL_SEND_COMPLETE;
    case AlertType::ALERT_USERID: return Constants::Popups::TTL_ALERT_INVALID_ID;
    case AlertType::ALERT_EMPTY: return Constants::Popups::TTL_ALERT_EMPTY;
    case AlertType::ALERT_SHORT: return Constants::Popups::TTL_ALERT_SHORT;
  }
  return {"Invalid Data", "WARNING", "OK", "NO"};
}

void NeedHelpQPopup::OnSend() {
  if (IsValid()) {
    StartRoutine(Send());
  } else {
    Lumora::Instance().Popup->OpenSystemAlert(GetMessage(GetAlertType()));
  }
}

// After a failure the text stays, to be sent again.
Routine NeedHelpQPopup::Send() {
  Spinner spinner;
  const RequestPtr question =
      co_await LMHTTP::Instance().QueryNeedHelpQuestion(_bodyText->GetText());
  spinner.Close();
  if (question->IsError()) {
    kWarningAlert.Open(question);
  } else {
    Lumora::Instance().Popup->OpenSystemAlert(GetMessage(AlertType::ALERT_COMPLETE),
                                              {this, [this] { Close(); }});
  }
}

}  // namespace lumora
