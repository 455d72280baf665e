#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lumora {

// The way into the application's own Java code; a service. A call that cannot be made throws.
class NativeBridge {
 public:
  virtual ~NativeBridge() = default;

  // A static method of the application's activity.
  virtual std::string CallActivity(std::string_view method) = 0;
  // A method of a service of the system. Nothing happens when there is no such service.
  virtual void CallSystemService(std::string_view service, std::string_view method) = 0;
  // A static method of a plug-in's class, run later on the system's interface thread. Whatever it
  // has to say comes as a message to a node.
  virtual void CallPlugin(std::string_view className, std::string_view method,
                          const std::vector<std::string>& arguments) = 0;
};

}  // namespace lumora
