#pragma once

#include "platform/base/coins.h"

namespace lumora {

// The popup that ends a run of free spins in a game without one of its own. The game kit has it.
class CommonFreespinResult {
 public:
  static constexpr const char* kTemplate = "Popups/CommonFreespinResultPopup";

  virtual void ShowResult(Coins win, Coins totalBet) = 0;

 protected:
  ~CommonFreespinResult() = default;
};

}  // namespace lumora
