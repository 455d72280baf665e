/*
 * Adds this game's protocols to the general HTTP client: it composes and sends requests, logs slow
 * spins and keeps up a heartbeat. `Ask` is the common way out, and the heartbeat uses it too. The
 * reply to a heartbeat can announce maintenance, which starts the freeze.
 */
#include "app/core/requests/lm_http.h"

#include <fmt/format.h>

#include "app/core/login/maintenance.h"
#include "app/net/http/http_client_setting.h"
#include "app/net/user/user.h"
#include "framework/singletons/instance_slot.h"

namespace lumora {
namespace {
constexpr float kHeartBeatSeconds = 180;
}

Ref<LMHTTP> LMHTTP::TryInstance() { return InstanceSlot<LMHTTP>(); }

void LMHTTP::OnCreate() { InstanceSlot<LMHTTP>() = this; }

void LMHTTP::Init(std::string webPath, std::string appVersion, int storeId) {
  MyHTTP::Init(std::move(webPath), std::move(appVersion), storeId);
  // Until `Init` has filled this list, `CheckLatency` has no protocols to match.
  RELATIVE_SPIN_PROTOCOLS = {SPIN, NEXT, CHOICE, FREEGAME};
  IGNORE_LOG_PROTOCOLS = {HEARTBEAT, BROADCAST};
}

std::string LMHTTP::UserIDFor(std::string_view proto) const {
  // The request that connects a social account goes out under the guest's id.
  return proto == CONNECT_SNS.Proto ? User::Me().GuestID() : MyHTTP::UserIDFor(proto);
}

RequestPtr LMHTTP::Compose(const HTTPProtocol& kind, const JsonObject& fields) {
  RequestPtr request = CreateRequest(kind);
  for (const auto& [key, value] : fields) {
    // Null fields are left out, so a caller can pass an optional value as null.
    if (!value.IsNull()) request->Add(key, value);
  }
  return request;
}

RequestPtr LMHTTP::Ask(const HTTPProtocol& kind, Text action, const JsonObject& fields,
                       const RequestCallback& cb) {
  const RequestPtr request = Compose(kind, fields);
  return action == kNoAction ? Send(request, cb) : SendAction(action, request, cb);
}

void LMHTTP::CheckLatency(WaitForHTTPReq& request) {
  if (!Contains(request, RELATIVE_SPIN_PROTOCOLS)) return;
  // A time equal to the threshold is not logged yet.
  if (LatestSpinElapsedSec <= static_cast<float>(WWW_SPIN_DELAY_THRESHOLD())) return;
  Logging(fmt::format("'{}' Delayed. elapsedTime: {}, retryCount: {}, uuid: {}, "
                      "httpClientSetting: {}",
                      request.Proto, request.elapsed, request.retryCount, request.uuid,
                      HttpClientSetting::Current().ToString()),
          kNoErrorCode);
}

void LMHTTP::StartHeartBeat() {
  // A second call while the loop runs changes nothing, so there is never a second heartbeat beside
  // it.
  if (!_heartBeatCoroutine.IsRunning()) _heartBeatCoroutine = StartRoutine(HeartBeat());
}

Routine LMHTTP::HeartBeat() {
  while (true) {
    // The first beat goes out at once and the next after 180 seconds, without waiting for the
    // reply.
    Ask(HEARTBEAT, kNoAction, {}, {this, &LMHTTP::OnResponseHeartBeat});
    co_await Seconds(kHeartBeatSeconds);
  }
}

void LMHTTP::OnResponseHeartBeat(WaitForHTTPReq& request) {
  if (const auto hours = MaintenanceHours(request.Data)) StartRoutine(FreezeForMaintenance(*hours));
}

}  // namespace lumora
