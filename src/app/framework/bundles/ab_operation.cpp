/*
 * Holds the common part of bundle requests: Update runs one step and ends the operation once no
 * work remains.
 */
#include "app/framework/bundles/ab_operation.h"

#include <fmt/format.h>

#include "app/framework/bundles/ab_manager.h"

namespace lumora {

// The base URL is read here, so it must be set first. Members are initialized in declared order,
// so `BundleName` in the path is the filled member.
ABOperation::ABOperation(std::string bundleName, std::string assetName, Completion callback)
    : BundleName(std::move(bundleName)),
      AssetName(std::move(assetName)),
      BundlePath(ABManager::BaseURL() + BundleName) {
  OnComplete(std::move(callback));
}

ABOperation& ABOperation::SetType(lumora::BundleType type) {
  BundleType = type;
  return *this;
}

std::string ABOperation::Name() const {
  if (AssetName.empty()) return fmt::format("'{}'", BundleName);
  return fmt::format("'{}' From '{}'", AssetName, BundleName);
}

void ABOperation::Update() {
  if (!IsDone() && !Operating()) AllComplete();
}

// The last step may have failed the operation, which already ended it and ran its callbacks.
void ABOperation::AllComplete() {
  if (!IsDone()) Done();
}

std::shared_ptr<SceneLoad> ABOperation::LoadSceneAsync(const std::string& sceneName,
                                                       SceneMode mode) const {
  if (!LoadedBundle) return nullptr;
  return LoadedBundle->LoadSceneAsync(sceneName.empty() ? AssetName : sceneName, mode);
}

}  // namespace lumora
