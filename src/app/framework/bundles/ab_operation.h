#pragma once

#include <memory>
#include <string>

#include "app/framework/awaitables/generic_yield_instruction.h"
#include "app/framework/bundles/loaded_asset_bundle.h"

namespace lumora {

// A request to `ABManager`, which advances it one step a frame.
class ABOperation : public GenericYieldInstruction<ABOperation> {
 public:
  ABOperation(std::string bundleName, std::string assetName, Completion callback);

  ABOperation& SetType(lumora::BundleType type);
  // For messages.
  std::string Name() const;
  std::string ToString() const { return Name(); }

  void Update();

  // The requested asset, or one of its sub-assets, once the operation has succeeded.
  template <class T>
  BundleAsset<T> GetAsset(const std::string& subAssetName = {}) const {
    if (!IsSuccess() || !LoadedBundle || AssetName.empty()) return {};
    return LoadedBundle->GetAsset<T>(AssetName, subAssetName);
  }
  // Without a name, the requested scene. None without the bundle or the scene.
  std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& sceneName = {},
                                            SceneMode mode = SceneMode::Single) const;

  lumora::BundleType BundleType = BundleType::Default;
  const std::string BundleName;
  const std::string AssetName;  // An asset or scene to load out of the bundle, or empty.
  const std::string BundlePath;
  std::shared_ptr<LoadedAssetBundle> LoadedBundle;
  bool CheckDependency = false;

 protected:
  // One step; true while work remains.
  virtual bool Operating() = 0;
  virtual void AllComplete();
};

}  // namespace lumora
