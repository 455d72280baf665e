/*
 * Declares the component that receives attribution messages and passes an opened app link to a
 * single callback.
 */
#pragma once

#include <string>

#include "platform/events/callback.h"
#include "platform/scene/component.h"

namespace lumora {

class Text;

// Receives the attribution service's messages, on a node named `Attribution::kReceiverName`.
class AppsFlyerCallbacks final : public Component {
 public:
  // Holds one callback at a time, so setting another replaces it.
  void SetAppLinkCallback(Callback<const std::string&> callback) {
    applinkCallback = std::move(callback);
  }
  void onAppOpenAttribution(const std::string& json);
  void onOpenStoreLinkGenerated(const std::string& link);
  void Bind(Binder& b) override;

  Ref<Text> callbacks;
  // The state from the latest pause notice, false until one comes.
  bool isPauseStatus = false;

 private:
  void OnStart() override;
  void OnAppPause(bool paused) override { isPauseStatus = paused; }

  Callback<const std::string&> applinkCallback;
};

}  // namespace lumora
