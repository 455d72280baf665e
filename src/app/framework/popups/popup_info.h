#pragma once

#include <string>

#include "platform/base/json.h"

namespace lumora {

// What a requester hands to a popup; an entry of the server's popup list.
struct PopupInfo {
  std::string popupType;
  std::string scene;  // Where the popup may be shown; empty for anywhere.
  Json data;
};

}  // namespace lumora
