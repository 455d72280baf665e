#pragma once

#include <string>
#include <string_view>

// The bridge to the page that hosts a web build. This build has no page.
namespace lumora::JSManager {

inline void CallEventAppEvent(std::string_view /*eventName*/) {}
inline std::string GetSessInfoString() { return ""; }
inline std::string GetWebPathString() { return ""; }
inline void CallPurchaseWEBGL(double /*amount*/) {}

}  // namespace lumora::JSManager
