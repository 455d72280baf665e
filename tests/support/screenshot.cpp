/*
 * Writes a named PNG of the screen, but only when `LUMORA_SHOTS` is set.
 */
#include "tests/support/screenshot.h"

#include <cstdlib>

#include "platform/render/screenshot.h"

namespace lumora {

void Shot(const std::string& name) {
  if (const char* folder = std::getenv("LUMORA_SHOTS")) {
    SaveScreenshot(std::string(folder) + "/" + name + ".png");
  }
}

}  // namespace lumora
