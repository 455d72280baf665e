#include "account/help_desk/need_help_popup.h"

#include <fmt/format.h>

#include "account/common/failure_alert.h"
#include "account/common/spinner.h"
#include "app/core/requests/lm_http.h"
#include "framework/json/json_wrapper.h"
#include "platform/scene/clock.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

constexpr int kMarkAsRead = 1;
constexpr double kPatienceSeconds = 5;

std::string WithoutBlankLines(std::string text) {
  constexpr std::string_view kBreak = "\r\n";
  constexpr std::string_view kTwoBreaks = "\r\n\r\n";
  for (size_t at = 0; (at = text.find(kTwoBreaks, at)) != text.npos; at += kBreak.size()) {
    text.erase(at, kBreak.size());
  }
  return text;
}

}  // namespace

LUMORA_COMPONENT(NeedHelpPopup);

void NeedHelpPopup::Bind(Binder& b) {
  CustomPopup::Bind(b);
  b.Field("_questionDateText", _questionDateText);
  b.Field("_questionText", _questionText);
  b.Field("_answerText", _answerText);
  b.Field("_answerDateText", _answerDateText);
}

Routine NeedHelpPopup::Ready() {
  _answerText->SetText("");
  _questionText->SetText("");
  Spinner spinner(LMPopupManager::kNoDim);
  const RequestPtr query = LMHTTP::Instance().QueryNeedHelp(kMarkAsRead);
  const double deadline = Clock::Time() + kPatienceSeconds;
  co_await Until([query, deadline] { return query->IsDone() || Clock::Time() >= deadline; });
  spinner.Close();

  _isReady = query->IsSuccess();
  if (_isReady) SetData(query->Data);
  if (query->IsError()) kWarningAlert.Open(query);
}

void NeedHelpPopup::SetData(const Json& data) {
  const JsonArray& replies = data["reply"].Items();
  if (replies.empty()) return Close();
  const auto text = [&replies](const char* key) { return JsonWrapper::GetString(replies[0], key); };
  _answerDateText->SetText(
      fmt::format("<color=#FFDE00> ANSWER </color> [ {} ]", text("replydate")));
  _answerText->SetText(WithoutBlankLines(text("content")));
  _questionDateText->SetText(
      fmt::format("<color=#FFDE00> YOUR QUESTION </color> [ {} ]", text("talkdate")));
  _questionText->SetText(WithoutBlankLines(text("talkbody")));
}

}  // namespace lumora
