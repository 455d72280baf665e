#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/events/event.h"

namespace lumora {

// The data of a message, in the sender's order.
using PushData = std::vector<std::pair<std::string, std::string>>;

// Push notifications; a service. Answers come on a later frame; a call that cannot be started
// throws.
class Push {
 public:
  enum class Availability { Available, UnavailableDisabled, UnavailableOther };

  virtual ~Push() = default;

  virtual void CheckAndFixDependencies(Callback<Availability> done) = 0;
  // From now on tokens and messages arrive.
  virtual void EnableTokenRegistration() = 0;

  Event<const std::string&> onToken;
  Event<const PushData&> onMessage;
};

}  // namespace lumora
