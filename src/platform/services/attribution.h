#pragma once

#include <string>

namespace lumora {

// Tells which link brought the player here; a service. It calls the application by messages to the
// node named `kReceiverName`, if a scene has one.
class Attribution {
 public:
  static constexpr const char* kReceiverName = "AppsFlyerCallbacks";

  virtual ~Attribution() = default;

  // Takes a link that opened the application, and reports it on a later frame.
  virtual void HandleOpenUrl(const std::string& url) = 0;
};

}  // namespace lumora
