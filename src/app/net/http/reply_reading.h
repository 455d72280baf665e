#pragma once

#include <string_view>

#include "app/net/crypto/crypto_interface.h"
#include "app/net/http/error_data.h"
#include "platform/base/json.h"
#include "platform/net/http_message.h"

// The steps from a sender's response to a reply with its payload in the clear. Nothing in a reply
// is authenticated, and none of it can make these throw.
namespace lumora {

// Null, with `error` set, when there is no reply to read.
Json GetJsonFromHttpClient(const HttpResponse& response, ErrorData& error);
Json GetJsonFromWebRequest(const HttpResponse& response, ErrorData& error);

// These two do nothing once there is an error.
void ValidateJson(const Json& json, std::string_view sentProto, ErrorData& error);
// Replaces the text under "data" with the value that it holds.
void GetDecryptedJson(Json& json, const ICrypto& crypto, ErrorData& error);

}  // namespace lumora
