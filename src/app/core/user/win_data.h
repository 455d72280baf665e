#pragma once

#include <string>

#include "framework/json/json_wrapper.h"

namespace lumora {

// A win that the server may broadcast, as a spin answer names it.
struct WinData {
  WinData() = default;
  explicit WinData(const Json& json)
      : winID(JsonWrapper::GetInt(json, "winID")), type(JsonWrapper::GetString(json, "type")) {}

  int winID = 0;
  std::string type;
};

}  // namespace lumora
