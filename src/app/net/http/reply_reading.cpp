/*
 * Turns an HTTP response into a JSON reply with a readable payload, and records what goes wrong as
 * a message and a code in ErrorData. One of the two GetJson functions parses the body,
 * ValidateJson checks that the reply belongs to the request and takes over an error sent by the
 * server, and GetDecryptedJson puts the decrypted value in place. Validation has to come before
 * decryption, since its error is what keeps a mismatched or failed reply from being decrypted. The
 * parsing functions report every failure as HTTP_NOT_FINISHED, the code that MyHTTP retries.
 */
#include "app/net/http/reply_reading.h"

#include <fmt/format.h>

#include "app/net/http/my_http.h"
#include "framework/json/json_wrapper.h"
#include "framework/text/string_util.h"
#include "platform/base/encoding.h"

namespace lumora {
namespace {

constexpr const char* kEmptyResponse = "response NULL or Empty";
constexpr const char* kWebRequestInvalidJson = "[MyHttp-WebRequest] invalid json";

Json NotFinished(ErrorData& error, std::string message) {
  error.SetError(std::move(message), ClientError::HTTP_NOT_FINISHED);
  return {};
}

// Called only for a response that is no success, so an answered one is described by its status:
// 503 gives "httpClient invalid status (503)".
std::string DescribeFailure(const HttpResponse& response) {
  switch (response.outcome) {
    case HttpOutcome::Pending: return "httpClient request Processing";
    case HttpOutcome::Answered:
      return fmt::format("httpClient invalid status ({})", response.status);
    case HttpOutcome::Failed:
      return "httpClient Finished with Error " +
             (response.error.empty() ? "No Exception" : response.error);
    case HttpOutcome::Aborted: return "httpClient Aborted";
    case HttpOutcome::ConnectTimedOut: return "httpClient Connection Timed Out";
    case HttpOutcome::TimedOut: return "httpClient request Timed Out";
  }
  // Reached only by a value outside the listed outcomes.
  return "httpClient unknown Error";
}

// The wallet takes the balance as it stands, as a whole number of coins that is never negative. It
// is read as an integer all the way, so it is exact far beyond what a double holds.
bool IsSoundBalance(const Json& balance) { return balance.IsInteger() && balance.AsInt() >= 0; }

std::string DecryptPayload(const Json& json, const ICrypto& crypto) {
  const std::string data = JsonWrapper::GetString(json, MyHTTP::JSON_DATA);
  // Only the flag value 1 selects the compressed form. Its layers come off in a fixed order:
  // Base64, then the cipher, then gzip. Otherwise Decrypt gets the text as it came.
  if (JsonWrapper::GetInt(json, MyHTTP::JSON_ENCODE_GZIP) != 1) return crypto.Decrypt(data);
  const std::string cipher = Decoded(FromBase64(data), "The data is not Base64.");
  return crypto.GZipDecompress(crypto.DecryptByte(cipher));
}

}  // namespace

Json GetJsonFromHttpClient(const HttpResponse& response, ErrorData& error) {
  if (!response.IsSuccess()) return NotFinished(error, DescribeFailure(response));
  if (response.body.empty()) return NotFinished(error, kEmptyResponse);
  // A body that is no JSON at all fails with the code alone; its record's message is the code's.
  const auto json = Json::Parse(response.body);
  if (!json) return NotFinished(error, "");
  // The body "null" is valid JSON, yet it counts as no reply.
  return json->IsNull() ? NotFinished(error, "httpClient invalid json") : *json;
}

Json GetJsonFromWebRequest(const HttpResponse& response, ErrorData& error) {
  if (!response.IsSuccess()) return NotFinished(error, response.ErrorText());
  if (response.body.empty()) return NotFinished(error, kEmptyResponse);
  std::string problem;
  const auto json = Json::Parse(response.body, Json::Comments::Refuse, &problem);
  // The parser's own message is preferred, and the fixed text stands in when it gave none.
  if (!json) return NotFinished(error, problem.empty() ? kWebRequestInvalidJson : problem);
  return json->IsNull() ? NotFinished(error, kWebRequestInvalidJson) : *json;
}

void ValidateJson(const Json& json, std::string_view sentProto, ErrorData& error) {
  if (json.IsNull() || error.HasError()) return;
  const std::string proto = JsonWrapper::GetString(json, MyHTTP::POST_PROTO);
  // Compared before the server's error is read, so a reply to another protocol is reported as
  // INVALID_PROTO even if it carries an error.
  if (proto != sentProto) {
    return error.SetError(fmt::format("Invalid proto. req: {}, resp: {}", sentProto, proto),
                          ClientError::INVALID_PROTO);
  }
  std::string message = JsonWrapper::GetString(json, MyHTTP::JSON_ERROR);
  // The text decides: with an empty one the reply passes, whatever its error code says.
  if (message.empty()) return;
  const std::string code = JsonWrapper::GetString(json, MyHTTP::JSON_ERROR_CODE);
  error.SetError(std::move(message), StringUtil::ParseInt(code, kNoErrorCode));
}

void GetDecryptedJson(Json& json, const ICrypto& crypto, ErrorData& error) {
  if (json.IsNull() || error.HasError()) return;
  std::string problem;
  try {
    const std::string text = DecryptPayload(json, crypto);
    if (text.empty())
      return error.SetError("decrypted data null", ClientError::DECRYPTED_DATA_NULL);
    if (auto payload = Json::Parse(text, Json::Comments::Refuse, &problem)) {
      // One that cannot be a balance was damaged on the way.
      if (payload->Has("balance") && !IsSoundBalance((*payload)["balance"]))
        return error.SetError("invalid balance", ClientError::INVALID_BALANCE);
      // The reply is changed only here, after the checks, so a failure leaves the encrypted text
      // under "data". A payload without a balance passes, as does a balance of 0, while -5 or 12.5
      // is refused.
      json.Set(MyHTTP::JSON_DATA, std::move(*payload));
      return;
    }
  } catch (const CryptoError& fault) {
    problem = fault.what();
  }
  // Reached when decryption throws a CryptoError and when the decrypted text is not JSON; the
  // problem text tells which.
  error.SetError("Fail decrypt.\n" + problem, ClientError::DECRYPT_FAIL);
}

}  // namespace lumora
