#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/base/json.h"
#include "sandbox/sandbox.h"
#include "tests/support/json_printing.h"

namespace lumora::sandbox {

// The client's side of the protocol, for one device.
class TestClient {
 public:
  TestClient(std::unique_ptr<Sandbox>& server, std::string device)
      : m_server(server), m_device(std::move(device)) {}

  Request Compose(const std::string& proto, const JsonObject& fields = {});
  // The data of a reply, or the reply itself when it is an error.
  Json Open(const Response& response) const;

  // Fails the test when the request is refused.
  Json Send(const std::string& proto, const JsonObject& fields = {});
  // The error code of a request; 0 when it is answered.
  int64_t ErrorOf(const std::string& proto, const JsonObject& fields = {});
  Json LogIn(const JsonObject& fields = {});
  Json Claim(const Json& inboxId);

  std::string userId;

 private:
  std::unique_ptr<Sandbox>& m_server;
  std::string m_device;
  int64_t m_sent = 0;
};

// A sandbox with the game of tests/sandbox/fixture, on a clock that stands still, that deals only
// what it is told to.
class SandboxTest : public testing::Test {
 protected:
  static constexpr int kKind = 900;

  SandboxTest() { Start(); }
  // Also starts it again. Without a folder the players are forgotten.
  void Start(const std::string& dataFolder = "");
  Coins CoinsBooked() { return server->GetBalance().coins; }

  int64_t nowMs = 1'700'000'000'000;
  std::unique_ptr<Sandbox> server;
  TestClient client{server, "device-1"};
};

// From JSON text, to compare with.
Json J(std::string_view text);
// The values of some keys, to compare at once.
Json ValuesOf(const Json& object, std::initializer_list<const char*> keys);

}  // namespace lumora::sandbox
