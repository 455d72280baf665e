// Logging in, coming back to the lobby, and what the client reports by itself.

#include <fmt/format.h>

#include "sandbox/core/features.h"
#include "sandbox/core/plain_requests.h"
#include "sandbox/features/inbox.h"

namespace lumora::sandbox {
namespace {

// The counters come last: the hooks may still change them.
void Summarise(Call& call) {
  call.answer.Set("cdnurl", call.settings.url + std::string(kContentPath));
  call.features.RunSummaryHooks(call);
  call.answer.Set("gems", call.player.GetBalance().gems).Set("inbox", InboxBadge(call));
}

void KeepPushToken(Call& call) {
  if (call.body["fcmToken"].IsString()) call.player.State("pushToken") = call.body["fcmToken"];
}

void LogIn(Call& call) {
  KeepPushToken(call);
  call.answer.Set("userid", call.player.UserId())
      .Set("sessID", fmt::format("{}-{}", call.player.Id(), call.nowMs));
  call.features.RunLoginHooks(call);
  Summarise(call);
}

void Heartbeat(Call& call) {
  if (const auto hours = call.settings.maintenanceHours) {
    call.answer.Edit("maintenance").Set("hours", *hours);
  }
}

// Escaped, so that a message cannot pose as further lines of the log.
void ReportError(Call& call) {
  call.settings.onTrouble(fmt::format("player {} reports {} (code {})", call.player.Id(),
                                      Json(call.Text("message")).Dump(),
                                      call.body["errorCode"].AsInt()));
}

}  // namespace

LUMORA_SANDBOX_FEATURE(Session) {
  features.Serve("login", LogIn);
  features.Serve("lobby/start", Acknowledge);
  features.Serve("lobby/tolobby", Summarise);
  features.Serve("heartbeat", Heartbeat);
  features.Serve("user/device", "modify", KeepPushToken);
  features.Serve("user/error", ReportError);
  features.Serve("hi/eventappevent", Acknowledge);
}

}  // namespace lumora::sandbox
