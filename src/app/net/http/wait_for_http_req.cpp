/*
 * Builds a request's body, takes in its reply and ends it as done, failed or abandoned. Done
 * stores the reply and its payload before the base class completes the request, while Abandon
 * drops the callbacks and signals through onAbandoned instead.
 */
#include "app/net/http/wait_for_http_req.h"

#include <fmt/format.h>

#include "app/net/http/my_http.h"
#include "app/net/utilities/time_util.h"
#include "framework/json/json_wrapper.h"
#include "platform/net/http.h"

namespace lumora {

WaitForHTTPReq::WaitForHTTPReq()
    : TimeStamp(static_cast<uint64_t>(TimeUtil::CurrentMilliSecond())) {}

WaitForHTTPReq& WaitForHTTPReq::Add(std::string_view key, lumora::Json value) {
  // Throws before the body is touched, so the first value stays.
  if (m_body.Has(key)) throw Fault(fmt::format("The request \"{}\" has \"{}\" twice", Proto, key));
  m_body.Set(key, std::move(value));
  return *this;
}

std::string WaitForHTTPReq::MakePrettyJson(const lumora::Json& value) {
  return value.IsNull() ? "" : value.DumpIndented();
}

void WaitForHTTPReq::Done(lumora::Json reply) {
  Json = std::move(reply);
  Data = JsonWrapper::GetObject(Json, MyHTTP::JSON_DATA);
  // The whole reply is already stored, so the message can show it.
  if (Data.IsNull()) return Fail("Response Data cat not be null.\n" + RespJsonStr());
  Action = JsonWrapper::GetString(Data, MyHTTP::ACTION);
  Done();
}

void WaitForHTTPReq::Abandon(std::shared_ptr<const HttpCall> call) {
  m_isAbandoned = true;
  m_abandonedCall = std::move(call);
  DeleteCallback();
  // The event is swapped out before it is raised, so a second Abandon does not call the same
  // handlers again. They find the request already marked as abandoned.
  std::exchange(onAbandoned, Event<>()).Raise();
}

bool WaitForHTTPReq::IsOnTheWire() const { return m_abandonedCall && !m_abandonedCall->IsDone(); }

size_t WaitForHTTPReq::Hash() const {
  return std::hash<std::string>()(Path) ^ std::hash<uint64_t>()(TimeStamp);
}

Wait UntilDoneOrAbandoned(RequestPtr request) {
  return Until(
      [request = std::move(request)] { return request->IsDone() || request->IsAbandoned(); });
}

}  // namespace lumora
