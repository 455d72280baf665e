#pragma once

#include <memory>
#include <string>

#include "platform/net/http.h"

namespace lumora {

// An asset on its way from a server. Poll it or `co_await` it; dropping it abandons the request.
class Download : public Object {
 public:
  ~Download() override;

  const std::string& Url() const { return m_url; }
  // Becomes true early in a later frame, however it ends.
  bool IsDone() const { return m_done; }
  bool keepWaiting() const { return !m_done; }
  float Progress() const;

  bool IsNetworkError() const { return m_done && m_call && m_call->Response().IsNetworkError(); }
  bool IsHttpError() const { return m_done && m_call && m_call->Response().IsHttpError(); }
  // Why there is no asset: one of those two, or an answer that was refused. Empty otherwise.
  const std::string& Error() const { return m_error; }

 protected:
  explicit Download(std::string url) : m_url(std::move(url)) {}

  void Send(HttpRequest request);
  void FinishNextFrame();
  // Takes the body of a successful answer, or refuses it by throwing a `Fault`.
  virtual void Accept(const std::string& body) = 0;

 private:
  void OnAnswer(const HttpCall& call);

  std::string m_url;
  std::string m_error;
  std::shared_ptr<HttpCall> m_call;
  bool m_done = false;
};

}  // namespace lumora
