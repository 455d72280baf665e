/*
 * Binds the attribution messages to handlers by name. An opened app link goes to the callback set
 * by SetAppLinkCallback, a generated store link is opened through the host, and the remaining
 * messages are accepted without effect.
 */
#include "app/net/mobile/apps_flyer_callbacks.h"

#include "framework/json/json_wrapper.h"
#include "platform/base/log.h"
#include "platform/device/host.h"
#include "platform/scene/service.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

// Bind gives each of these a handler that does nothing.
constexpr const char* kIgnoredMessages[] = {
    "didReceiveConversionData",
    "didReceiveConversionDataWithError",
    "didFinishValidateReceipt",
    "didFinishValidateReceiptWithError",
    "onAppOpenAttributionFailure",
    "onInAppBillingSuccess",
    "onInAppBillingFailure",
    "onInviteLinkGenerated",
    "printCallback",
};

}  // namespace

void AppsFlyerCallbacks::OnStart() { LogInfo("AppsFlyerTrackerCallbacks on Start"); }

void AppsFlyerCallbacks::onAppOpenAttribution(const std::string& json) {
  const Json attribution = JsonWrapper::ToJsonData(json);
  // Text that yields no JSON value is dropped without calling back.
  if (!attribution.IsNull()) applinkCallback(JsonWrapper::GetString(attribution, "link"));
}

void AppsFlyerCallbacks::onOpenStoreLinkGenerated(const std::string& link) {
  Service<Host>().OpenUrl(link);
}

void AppsFlyerCallbacks::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("callbacks", callbacks);
  // The strings are the names by which messages are matched, so they have to stay when a method is
  // renamed.
  b.Handler("onAppOpenAttribution", &AppsFlyerCallbacks::onAppOpenAttribution);
  b.Handler("onOpenStoreLinkGenerated", &AppsFlyerCallbacks::onOpenStoreLinkGenerated);
  for (const char* message : kIgnoredMessages) b.Handler(message, [] {});
}

LUMORA_COMPONENT(AppsFlyerCallbacks);

}  // namespace lumora
