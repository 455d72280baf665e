#pragma once

#include "platform/services/local/stand_in.h"
#include "platform/services/native_bridge.h"

namespace lumora {

// Takes the device's facts from the `Host`, and shows the plug-in's dialogs as `PlainDialog`s. A
// call is named after its Java method.
class LocalNativeBridge final : public NativeBridge, public StandIn {
 public:
  using Interface = NativeBridge;

  std::string CallActivity(std::string_view method) override;
  void CallSystemService(std::string_view service, std::string_view method) override;
  void CallPlugin(std::string_view className, std::string_view method,
                  const std::vector<std::string>& arguments) override;
};

}  // namespace lumora
