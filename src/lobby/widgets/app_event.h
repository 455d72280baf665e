#pragma once

#include <string>
#include <vector>

#include "platform/base/json.h"

namespace lumora {

class Binder;

// The analytics event that a template gives a control. Each of its parameters has the value 1.
class AppEvent {
 public:
  std::string eventName;  // Empty for none.
  std::vector<std::string> paramsList;
  Json param = JsonObject{};

 protected:
  void BindEvent(Binder& b);
  void LogEvent();
};

}  // namespace lumora
