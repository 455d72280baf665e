#pragma once

#include <string>
#include <string_view>

#include "framework/singletons/scene_object_singleton.h"
#include "platform/base/json.h"
#include "platform/events/event.h"

namespace lumora {

// Attribution is switched off in this build: no call has an effect, and the event is never raised.
class AppsFlyerManager final : public SceneObjectSingleton<AppsFlyerManager> {
 public:
  void Init(const Ref<Node>& /*parent*/) {}
  void SetCustomerUserID(std::string_view /*id*/) {}
  void SetUserId(std::string_view /*id*/) {}
  void SendTokenOnUninstall() {}
  void SendInstallToServer() {}
  void SendLogPurchase(double /*amount*/, std::string_view /*currency*/, const Json& /*values*/) {}
  void OnAppLinkCallback(std::string_view /*link*/) {}

  Event<const std::string&> OnAppLinkEvent;

 private:
  friend SceneObjectSingleton;
  AppsFlyerManager() = default;
};

}  // namespace lumora
