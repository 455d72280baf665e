/*
 * Requests are opened and answers sealed against fixed texts made outside this code, so a change
 * to the format shows even if both directions still agree with each other. The last test hands the
 * same signed request to a whole server as a login.
 */
#include "sandbox/core/envelope.h"

#include <gtest/gtest.h>

#include "tests/sandbox/sandbox_test.h"

namespace lumora::sandbox {
namespace {

// Made with the openssl commands of docs/protocol.md, "The envelope".
constexpr char kBody[] = R"({"ts":1,"userid":"","sessid":"device-1","vars":"a|b"})";
constexpr char kSignedRequest[] =
    "o978CECUoJLrKlvkxv+EaCoZYN+HJgvVIYF9vjminwXHjLhhG+fyMzEjIbSj4kjY9pqSqcbQyXBqhpH2eJ/RCxqe"
    "HTYf8dwxjPC8gLfkgtZ9XdfdUDqdXQsFCDKNlBvc";
// Another body under the same signature.
constexpr char kForgedRequest[] =
    "5QYKLY/zyJxz0IPSNUwKWJ2UwFh3UCWZzOEnBljUhm6tVyTxmyfNmKQCmtLown8uhUGLZzyVPztQ4ApnoxE/m5pC"
    "2l64vrm1NzUA6RZQkMUGuCVZgQpRh1pbS2VZGKeg";
constexpr char kPayload[] = R"({"name":"Zoë"})";
constexpr char kSealed[] = "FyfnM7xhD+wyPLpS7N2mvw==";
// Compression does not pay for so short a payload: 44 characters here against 24 above.
constexpr char kSealedCompressed[] = "ZwXFatfEme9B6vtFYDB8ntDGyf7b3NjcZK5LeRW0FqQ=";

// The vectors hold for this second argument alone; the tests vary the device.
Envelope EnvelopeOf(std::string_view device) { return Envelope(device, "LumoraSandboxIV!"); }

TEST(Envelope, MatchesVectorsMadeWithOpenssl) {
  const Envelope envelope = EnvelopeOf("device-1");
  EXPECT_EQ(envelope.Open(kSignedRequest), kBody);
  EXPECT_EQ(envelope.Seal(kPayload, false), kSealed);
  EXPECT_EQ(envelope.Seal(kPayload, true), kSealedCompressed);
}

TEST(Envelope, RefusesWhatItsSessionDidNotSign) {
  // Whatever the fault, from a wrong signature to text that is not base64, Open answers nullopt
  // and does not throw.
  for (const char* request : {kForgedRequest, kSealed, "", "not base64!", "AAAA"}) {
    EXPECT_EQ(EnvelopeOf("device-1").Open(request), std::nullopt) << request;
  }
  // The very request that device-1 opens: the session's device takes part in the check.
  EXPECT_EQ(EnvelopeOf("device-2").Open(kSignedRequest), std::nullopt);
}

TEST_F(SandboxTest, AcceptsTheVectorAsALoginUnderTheDefaultIv) {
  const Response response = server->Handle(
      {"http://127.0.0.1/login/login.php",
       {{"proto", "login"}, {"sessid", "device-1"}, {"signed_request", kSignedRequest}}});
  EXPECT_EQ(client.Open(response)["balance"], 1'000'000'000);
}

}  // namespace
}  // namespace lumora::sandbox
