#include "platform/device/host.h"

#include <SDL.h>
#include <fmt/format.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>

#include <cstdlib>

#include "platform/base/crypto.h"
#include "platform/base/encoding.h"
#include "platform/base/files.h"
#include "platform/base/log.h"

namespace lumora {
namespace {

constexpr size_t kDeviceIdBytes = 16;

utsname SystemNames() {
  utsname names{};
  uname(&names);
  return names;
}

struct statvfs DiskOf(const std::string& path) {
  struct statvfs disk{};
  statvfs(path.c_str(), &disk);
  return disk;
}

}  // namespace

std::string Host::DefaultDataFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && *data == '/') return fmt::format("{}/lumora", data);
  const char* home = std::getenv("HOME");
  return fmt::format("{}/.local/share/lumora", home ? home : ".");
}

Host::Host(std::string dataFolder) : m_dataFolder(std::move(dataFolder)) {
  files::MakeFolder(PersistentDataFolder());
}

const std::string& Host::DeviceId() {
  if (!m_deviceId.empty()) return m_deviceId;

  const std::string path = m_dataFolder + "/device-id";
  const auto saved = files::Read(path);
  auto id = FromHex(saved.value_or("").substr(0, 2 * kDeviceIdBytes));
  if (!id || id->size() != kDeviceIdBytes) {
    if (saved) LogError(path + ": not a device id; drawing a new one");
    id = crypto::RandomBytes(kDeviceIdBytes);
    files::Write(path, ToHex(*id));
  }
  return m_deviceId = ToHex(*id);
}

std::string Host::DeviceModel() const { return fmt::format("Desktop {}", SystemNames().machine); }

std::string Host::OperatingSystem() const {
  const utsname names = SystemNames();
  return fmt::format("{} ({} {})", kPlatformName, names.sysname, names.release);
}

uint64_t Host::TotalSpace() const {
  const auto disk = DiskOf(m_dataFolder);
  return disk.f_blocks * disk.f_frsize;
}

uint64_t Host::FreeSpace() const {
  const auto disk = DiskOf(m_dataFolder);
  return disk.f_bavail * disk.f_frsize;
}

void OpenOnDesktop(const std::string& url) {
  const bool isKnown =
      url.starts_with("https://") || url.starts_with("http://") || url.starts_with("mailto:");
  if (!isKnown || SDL_OpenURL(url.c_str()) != 0) LogWarning("Cannot open " + url);
}

}  // namespace lumora
