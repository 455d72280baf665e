#pragma once

#include <string>

#include "framework/screen/device.h"
#include "platform/base/geometry.h"

namespace lumora::Device {

inline constexpr const char* KEY = "DEVICE_ID";

// The plug-in's identifier, asked for once and then kept under `KEY`.
std::string UUID();
std::string UserAgent();
inline bool IsNotchScreen() { return false; }
// The part of the screen that no notch covers.
Rect NotchArea();
inline std::string CurrentPlatform() { return "android"; }
std::string TotalSpace();
std::string FreeSpace();
std::string CarrierName();

}  // namespace lumora::Device
