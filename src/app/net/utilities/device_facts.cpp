/*
 * Answers questions about the device from the host, the Android plug-in and the screen. Only the
 * identifier is kept, in the preferences; the other functions ask their source at each call.
 */
#include "app/net/utilities/device_facts.h"

#include <fmt/format.h>

#include "app/net/mobile/android_native.h"
#include "platform/device/host.h"
#include "platform/device/preferences.h"
#include "platform/scene/screen.h"
#include "platform/scene/service.h"

namespace lumora::Device {

std::string UUID() {
  Preferences& saved = Service<Preferences>();
  // Clearing the preferences removes the identifier too, and the next call asks the plug-in again.
  if (!saved.Has(KEY)) saved.SetString(KEY, AndroidNative::GetUUID());
  return saved.GetString(KEY);
}

std::string UserAgent() {
  const Host& host = Service<Host>();
  return fmt::format("({},{}),{}", Host::kDeviceType, host.DeviceModel(), host.OperatingSystem());
}

// All of a window is safe.
Rect NotchArea() { return {.max = Screen::Size()}; }

std::string TotalSpace() { return AndroidNative::GetTotalSpace(); }
std::string FreeSpace() { return AndroidNative::GetFreeSpace(); }
std::string CarrierName() { return AndroidNative::GetCarrierName(); }

}  // namespace lumora::Device
