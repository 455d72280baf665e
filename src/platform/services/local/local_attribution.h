#pragma once

#include "platform/services/attribution.h"
#include "platform/services/local/stand_in.h"

namespace lumora {

// Reports every link as it is.
class LocalAttribution final : public Attribution, public StandIn {
 public:
  using Interface = Attribution;

  void HandleOpenUrl(const std::string& url) override;
};

}  // namespace lumora
