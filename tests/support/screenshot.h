#pragma once

#include <string>

namespace lumora {

// Saves the screen as <name>.png in the folder that the environment variable LUMORA_SHOTS names.
// Without it nothing is drawn, so the call can stay in a test.
void Shot(const std::string& name);

}  // namespace lumora
