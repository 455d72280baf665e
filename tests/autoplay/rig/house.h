#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/http_transport.h"
#include "sandbox/sandbox.h"
#include "tests/support/test_network.h"

namespace lumora::autoplay {

// The server's side of a run: a sandbox in this process, or one at a URL.
class House {
 public:
  // Without a URL it has a new sandbox of its own.
  House(sandbox::Settings settings, std::string url);

  const std::string& Url() const { return m_url.empty() ? m_settings.url : m_url; }
  bool IsRemote() const { return !m_local; }
  // For one run of the client. Every request takes one frame, however long the real network takes.
  std::unique_ptr<HttpTransport> Connect();

  sandbox::Balance Ledger();
  std::optional<sandbox::DealtRound> LastRound();
  void DealNext(int kind, const std::string& round);

  // A failure when the sandbox is in another process.
  sandbox::Sandbox& Server() { return GetLocal().server; }
  TestNetwork& Network() { return GetLocal().network; }

 private:
  struct Local {
    explicit Local(const sandbox::Settings& settings) : server(settings) {}
    sandbox::Sandbox server;
    TestNetwork network{server};
  };

  Local& GetLocal();
  HttpResponse Exchange(const HttpRequest& request);
  Json AskBackstage(std::vector<FormField> form = {});

  sandbox::Settings m_settings;
  std::string m_url;
  std::unique_ptr<Local> m_local;
  std::unique_ptr<HttpTransport> m_realNetwork;
};

}  // namespace lumora::autoplay
