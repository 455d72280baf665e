#pragma once

#include <string>

#include "platform/events/callback.h"

namespace lumora {

struct AdvertisingId {
  std::string id;  // Empty when there is an error.
  bool isTrackingEnabled = false;
  std::string error;
};

// The device's identifier for advertisers; a service.
class Advertising {
 public:
  virtual ~Advertising() = default;

  // Answers on a later frame.
  virtual void RequestId(Callback<const AdvertisingId&> done) = 0;
};

}  // namespace lumora
