#pragma once

#include <string>

#include "platform/base/files.h"

namespace lumora {

// A screen that shows the platform and the kit with no code of its own, for `PlatformTest::Build`.
inline std::string SampleScene() {
  return files::Read(LUMORA_TESTS_FOLDER "/support/sample_scene.json").value();
}

}  // namespace lumora
