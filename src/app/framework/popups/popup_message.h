#pragma once

#include <string>

namespace lumora {

// The texts of a system alert.
struct PopupMessage {
  // A copy of `source` whose message shows the code, if that is positive.
  static PopupMessage New(PopupMessage source, int errorCode);

  std::string message;
  std::string title;
  std::string submit;
  std::string cancel;
};

}  // namespace lumora
