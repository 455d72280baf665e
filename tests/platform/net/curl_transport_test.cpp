/*
 * Runs the curl transport against real HTTP and HTTPS servers started inside the test. An exchange
 * is started on a transport, the transport is polled until the exchange is over, and only then is
 * the response read. The servers answer with what they saw, such as the form's text or the
 * client's port, so the response body shows what was sent.
 */
#include "platform/net/curl_transport.h"

#include <gmock/gmock.h>
#include <httplib.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <future>
#include <thread>

#include "platform/base/files.h"
#include "tests/support/listening.h"

namespace lumora {
namespace {

using namespace std::chrono_literals;

// The exchange is shared: the caller keeps its own reference to watch for the end while the
// transport works on it.
std::shared_ptr<HttpExchange> Start(HttpTransport& transport, HttpRequest request,
                                    HttpSettings settings = {}) {
  auto exchange = std::make_shared<HttpExchange>(std::move(request), settings);
  transport.Start(exchange);
  return exchange;
}

// Has no time limit of its own, so it returns only once the exchange ends by answer, failure or
// time-out.
HttpResponse Finish(HttpTransport& transport, const std::shared_ptr<HttpExchange>& exchange) {
  while (!exchange->IsOver()) {
    std::this_thread::sleep_for(1ms);
    transport.Poll();
  }
  return exchange->response;
}

// Makes a new transport for each call, so no connection is carried from one fetch to the next.
HttpResponse Fetch(HttpRequest request, HttpSettings settings = {}, std::string caFile = {}) {
  const auto transport = MakeCurlTransport(std::move(caFile));
  return Finish(*transport, Start(*transport, std::move(request), settings));
}

TEST(CurlTransport, PostsFormsInBothEncodings) {
  httplib::Server server;
  server.Post("/", [](const httplib::Request& request, httplib::Response& response) {
    response.body = request.is_multipart_form_data()
                        ? "multipart " + request.get_file_value("text").content
                        : "encoded " + request.get_param_value("text");
  });
  const Listening listening(server);

  // In a URL-encoded body a plus sign means a space, and "=" and "&" part the fields, so this text
  // arrives whole only if it is escaped.
  HttpRequest request{.url = listening.Url(),
                      .method = HttpRequest::Method::Post,
                      .form = {{"first", "1"}, {"text", "a+b=c&d /"}}};
  EXPECT_EQ(Fetch(request).body, "multipart a+b=c&d /");
  request.encoding = FormEncoding::UrlEncoded;
  EXPECT_EQ(Fetch(request).body, "encoded a+b=c&d /");
  EXPECT_EQ(Fetch({.url = listening.Url() + "missing"}).status, 404);
}

TEST(CurlTransport, OneKeptConnectionCarriesRequestsInTurn) {
  httplib::Server server;
  server.Get("/", [](const httplib::Request& request, httplib::Response& response) {
    response.body = std::to_string(request.remote_port);
  });
  const Listening listening(server);

  for (const bool keepAlive : {true, false}) {
    const auto transport = MakeCurlTransport();
    // With a single connection allowed, the second request must wait for the first. That is why
    // finishing the second is enough for the first to be read below, and why equal client ports in
    // the two bodies mean that the connection was kept.
    const HttpSettings settings{.keepAlive = keepAlive, .maxConnectionsPerServer = 1};
    const auto first = Start(*transport, {.url = listening.Url()}, settings);
    const auto second = Start(*transport, {.url = listening.Url()}, settings);
    const HttpResponse last = Finish(*transport, second);
    ASSERT_TRUE(first->response.IsSuccess());
    EXPECT_EQ(first->response.body == last.body, keepAlive);
    EXPECT_EQ(second->progress, 1);
  }
}

TEST(CurlTransport, ASilentServerTimesOutAndAnAbsentOneFails) {
  std::string url;
  {
    std::promise<void> mayAnswer;
    httplib::Server server;
    // A promise gives its future only once, so this handler can serve a single request.
    server.Get("/", [&](auto&, auto&) { mayAnswer.get_future().wait(); });
    const Listening listening(server);
    url = listening.Url();
    EXPECT_EQ(Fetch({.url = url}, {.requestTimeoutSeconds = 0.3f}).outcome, HttpOutcome::TimedOut);
    // Must come before the block ends, or the handler would still be waiting while its server is
    // torn down.
    mayAnswer.set_value();
  }
  // The server is gone by now and nothing listens at its old address, which is a failure rather
  // than a time-out.
  EXPECT_EQ(Fetch({.url = url}).outcome, HttpOutcome::Failed);
}

TEST(CurlTransport, VerifiesTheCertificateAndItsName) {
  const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
  const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
  // Points into the certificate, which keeps ownership, so it is not freed here. Using it as the
  // issuer too makes the certificate self-signed.
  X509_NAME* name = X509_get_subject_name(certificate.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
  X509_set_issuer_name(certificate.get(), name);
  X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -60);
  X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
  X509_set_pubkey(certificate.get(), key.get());
  // Comes last because the signature covers the fields set above; a later change would invalidate
  // it.
  X509_sign(certificate.get(), key.get(), EVP_sha256());

  const files::TemporaryFolder folder;
  const std::string caFile = folder.Path() + "/ca.pem";
  BIO* file = BIO_new_file(caFile.c_str(), "w");
  PEM_write_bio_X509(file, certificate.get());
  // Closes the file, so that the whole certificate is on disk before a fetch reads it.
  BIO_free(file);

  httplib::SSLServer server(certificate.get(), key.get());
  server.Get("/", [](auto&, httplib::Response& response) { response.body = "secret"; });
  const Listening listening(server);

  const HttpRequest request{.url = listening.Url("https", "localhost")};
  // The same server is tried three ways: with its certificate as the authority and the right name,
  // without that authority, and with it but under a host name the certificate does not carry.
  EXPECT_EQ(Fetch(request, {}, caFile).body, "secret");
  EXPECT_THAT(Fetch(request).error, testing::HasSubstr("certificate"));
  EXPECT_THAT(Fetch({.url = listening.Url("https")}, {}, caFile).error,
              testing::HasSubstr("host name"));
}

}  // namespace
}  // namespace lumora
