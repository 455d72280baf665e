#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/framework/awaitables/generic_yield_instruction.h"
#include "app/net/http/error_data.h"
#include "app/net/http/http_protocol.h"
#include "platform/base/json.h"
#include "platform/routines/routine.h"

namespace lumora {

class HttpCall;

// One request to the game server and its answer. The answer is seen by the completion callbacks,
// then by the client's listeners, and only then by a routine that waits.
class WaitForHTTPReq final : public GenericYieldInstruction<WaitForHTTPReq> {
 public:
  WaitForHTTPReq();

  // Adds a field to the body. A key that is there already is a fault.
  WaitForHTTPReq& Add(std::string_view key, lumora::Json value);
  const lumora::Json& Body() const { return m_body; }
  std::string ReqJsonStr() const { return MakePrettyJson(m_body); }
  std::string RespJsonStr() const { return MakePrettyJson(Json); }
  // Empty for null.
  static std::string MakePrettyJson(const lumora::Json& value);
  static std::string MakeJson(const lumora::Json& value) { return value.Dump(); }

  // Ends with this decrypted reply, and fails when its "data" is not an object.
  void Done(lumora::Json reply);
  using GenericYieldInstruction::Done;
  void Fail(const ErrorData& error) { Fail(error.errorMessage, error.errorCode); }
  using GenericYieldInstruction::Fail;

  // A request that `MyHTTP::StopAllSend` gave up is never done and calls nobody back, so that a
  // scene on its way out shows no alert. Whoever outlives scenes uses `onAbandoned` or
  // `UntilDoneOrAbandoned`. `call` is the one that was under way, if any.
  void Abandon(std::shared_ptr<const HttpCall> call = nullptr);
  bool IsAbandoned() const { return m_isAbandoned; }
  // While the call of an abandoned request is under way, the server may yet act on it.
  bool IsOnTheWire() const;
  Event<> onAbandoned;

  size_t Hash() const;

  HTTPProtocol Protocol;
  std::string Proto;
  std::string Path;          // The whole URL.
  const uint64_t TimeStamp;  // Unix milliseconds.

  std::string uuid;      // Empty until the first send.
  double startTime = 0;  // Game time of the first send.
  float elapsed = 0;     // From then to the latest reply.
  double retryTime = 0;
  int retryCount = 0;
  bool isStart = false;  // From each send until its reply.

  lumora::Json Json;  // The whole reply.
  lumora::Json Data;  // Its payload: an object, or null when the request failed.
  std::string Action;

 private:
  lumora::Json m_body = JsonObject{};
  bool m_isAbandoned = false;
  std::shared_ptr<const HttpCall> m_abandonedCall;
};

using RequestPtr = std::shared_ptr<WaitForHTTPReq>;
using RequestCallback = Callback<WaitForHTTPReq&>;

Wait UntilDoneOrAbandoned(RequestPtr request);

}  // namespace lumora
