/*
 * Gives Settings its default folders and clock; bundles and rounds are looked for in the source
 * folder fixed at build time, the content in the running program's own folder.
 */
#include "sandbox/settings.h"

#include <chrono>

#include "platform/base/files.h"

namespace lumora::sandbox {

std::string DefaultBundlesFolder() { return LUMORA_SOURCE_FOLDER "/content/bundles"; }
std::string DefaultRoundsFolder() { return LUMORA_SOURCE_FOLDER "/sandbox/rounds"; }
std::string DefaultContentFolder() { return files::ProgramFolder() + "/cdn"; }

int64_t SystemTimeMs() {
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
}

}  // namespace lumora::sandbox
