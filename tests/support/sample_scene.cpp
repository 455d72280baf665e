/*
 * Reads the sample screen's JSON from the folder that the build names.
 */
#include "tests/support/sample_scene.h"

#include "platform/base/files.h"

namespace lumora {

std::string SampleScene() {
  return files::Read(LUMORA_TESTS_FOLDER "/support/sample_scene.json").value();
}

}  // namespace lumora
