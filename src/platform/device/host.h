#pragma once

#include <cstdint>
#include <string>

#include "platform/events/event.h"

namespace lumora {

// The machine that the client runs on; a service that every run must `Provide`.
class Host {
 public:
  static constexpr const char* kPlatformName = "Android";
  static constexpr const char* kDeviceType = "Handheld";

  // $XDG_DATA_HOME/lumora, or ~/.local/share/lumora.
  static std::string DefaultDataFolder();

  // Makes the folder when it is missing, and throws when that fails.
  explicit Host(std::string dataFolder);

  // Holds all that outlasts a run. Only the platform writes directly into it.
  const std::string& DataFolder() const { return m_dataFolder; }
  // The client's own part of it.
  std::string PersistentDataFolder() const { return m_dataFolder + "/files"; }

  // 32 hexadecimal digits, drawn once for each data folder. Clearing the preferences keeps it.
  const std::string& DeviceId();
  std::string DeviceModel() const;
  std::string OperatingSystem() const;
  // In bytes, of the disk that holds the data folder.
  uint64_t TotalSpace() const;
  uint64_t FreeSpace() const;

  // Asks for a page to be shown outside the client. Headless runs only listen.
  void OpenUrl(const std::string& url) const { onOpenUrl.Raise(url); }
  Event<const std::string&> onOpenUrl;

 private:
  std::string m_dataFolder;
  std::string m_deviceId;
};

// Hands a web or mail link to the desktop. Links come from the server, so others are refused.
void OpenOnDesktop(const std::string& url);

}  // namespace lumora
