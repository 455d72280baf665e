#pragma once

#include "platform/base/coins.h"

namespace lumora {

// What the slot scene's predefined spins share with the version check, which sets their limits,
// and with the slot requests, which report their use. A service.
struct PreDefineSpinState {
  void ResetCount() {
    Used = 0;
    Linebet = 0;
  }

  int INTERVAL = 5;  // Seconds for which a spin may stay unanswered before one is played.
  int DAILY_LIMIT = 5;
  int Used = 0;       // Since the last report.
  Coins Linebet = 0;  // Of the last one.
};

}  // namespace lumora
