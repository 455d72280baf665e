#pragma once

#include <string_view>

namespace lumora {

// The name of a value is the platform's folder on the content server.
enum class PlatformType {
  Unknown = 0,
  OSX = 2,
  Windows = 5,
  iOS = 9,
  Android = 13,
  WebGL = 20,
  Switch = 21,
};

namespace RuntimeUtil {

PlatformType GetPlatformType();
// From a platform's name as `Host` gives it.
PlatformType GetPlatformForAssetBundles(std::string_view platform);

}  // namespace RuntimeUtil
}  // namespace lumora
