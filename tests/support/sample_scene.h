#pragma once

#include <string>

namespace lumora {

// A screen that shows the platform and the kit with no code of its own, for `PlatformTest::Build`.
std::string SampleScene();

}  // namespace lumora
