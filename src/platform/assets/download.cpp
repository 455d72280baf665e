#include "platform/assets/download.h"

#include "platform/scene/runtime.h"

namespace lumora {

Download::~Download() {
  if (m_call) m_call->Abort();
}

float Download::Progress() const {
  if (m_done) return 1;
  return m_call ? m_call->Progress() : 0;
}

void Download::Send(HttpRequest request) {
  m_call = Service<Http>().Send(std::move(request), {this, &Download::OnAnswer});
}

void Download::FinishNextFrame() {
  Post({this, [this] { m_done = true; }});
}

void Download::OnAnswer(const HttpCall& call) {
  m_done = true;
  if (!call.Response().IsSuccess()) {
    m_error = call.Response().ErrorText();
    return;
  }
  try {
    Accept(call.Response().body);
  } catch (const Fault& refusal) {
    m_error = m_url + ": " + refusal.what();
    LogError(m_error);
  }
}

}  // namespace lumora
