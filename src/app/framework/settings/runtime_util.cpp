#include "app/framework/settings/runtime_util.h"

#include "platform/base/enum_names.h"
#include "platform/device/host.h"

namespace lumora::RuntimeUtil {

PlatformType GetPlatformType() { return GetPlatformForAssetBundles(Host::kPlatformName); }

PlatformType GetPlatformForAssetBundles(std::string_view platform) {
  const PlatformType type = ParseEnum<PlatformType>(platform).value_or(PlatformType::Unknown);
  // No bundles are published for it.
  return type == PlatformType::Switch ? PlatformType::Unknown : type;
}

}  // namespace lumora::RuntimeUtil
