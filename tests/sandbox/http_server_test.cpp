/*
 * Puts the sandbox behind a real HTTP server and reaches it through httplib, in plain HTTP and
 * over TLS. Requests composed by the fixture's client are posted over the connection, and the
 * bodies that come back go through the same client's Open, which derives the device's keys. A
 * server that cannot start shows it by a std::runtime_error from its constructor.
 */
#include "sandbox/http/http_server.h"

#include <httplib.h>

#include "tests/sandbox/sandbox_test.h"
#include "tests/support/test_certificate.h"

namespace lumora::sandbox {
namespace {

// httplib wants scheme, host and port without a path, so the slash that ends Url() is cut off.
std::string OriginOf(const HttpServer& http) { return http.Url().substr(0, http.Url().size() - 1); }

TEST_F(SandboxTest, AnswersBothKindsOfFormOverHttp) {
  const HttpServer http(*server, {});
  httplib::Client connection(OriginOf(http));

  const Request login = client.Compose("login");
  const auto encoded =
      connection.Post(login.path, httplib::Params(login.form.begin(), login.form.end()));
  ASSERT_TRUE(encoded);
  EXPECT_EQ(client.Open({.body = encoded->body})["cdnurl"], http.Url() + "content/");

  httplib::MultipartFormDataItems sections;
  for (const auto& [name, value] :
       client.Compose("login", {{"vars", std::string(20'000, 'x')}}).form) {
    sections.push_back({name, value});
  }
  const auto multipart = connection.Post(login.path, sections);
  ASSERT_TRUE(multipart);
  EXPECT_TRUE(client.Open({.body = multipart->body}).Has("userid"));
}

TEST_F(SandboxTest, RefusesAPortThatIsTaken) {
  const HttpServer first(*server, {});
  const int port = std::stoi(first.Url().substr(first.Url().rfind(':') + 1));
  EXPECT_THROW(HttpServer(*server, {.port = port}), std::runtime_error);
}

TEST_F(SandboxTest, SpeaksHttpsWithACertificate) {
  EXPECT_THROW(HttpServer(*server, {.tlsCertificate = "/absent.pem", .tlsKey = "/absent.pem"}),
               std::runtime_error);

  const TestCertificate test;
  const Listening listening{.tlsCertificate = test.certificate, .tlsKey = test.key};
  const HttpServer https(*server, listening);
  ASSERT_TRUE(https.Url().starts_with("https://"));
  httplib::Client connection(OriginOf(https));
  // The client verifies the server against the test's own certificate; without this the TLS
  // handshake would be refused.
  connection.set_ca_cert_path(listening.tlsCertificate);
  const auto reply = connection.Post("/login/version.php?storeID=2");
  ASSERT_TRUE(reply);
  EXPECT_TRUE(J(reply->body).Has("version"));
}

}  // namespace
}  // namespace lumora::sandbox
