#pragma once

#include <optional>
#include <string>

namespace lumora {

// What whoever started this run asks of the client; a service. What is absent is left to the
// client's own settings.
struct LaunchOptions {
  std::optional<std::string> serverUrl;  // Ends in "/".
  std::optional<int> slotKind;           // The game to enter after logging in.
  std::optional<std::string> iv;         // The envelope's 16 bytes.
};

}  // namespace lumora
