#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/framework/bundles/ab_operation.h"

namespace lumora {

class BundleDownload;

// Downloads a bundle, waits for its dependencies, and loads the named asset or scene.
class ABOLoadAsset final : public ABOperation {
 public:
  using ABOperation::ABOperation;

  float Progress() const override;
  void Done() override;

  // The loads of its dependencies; it fails with the message of one that fails.
  std::vector<std::shared_ptr<ABOperation>> dependencyLoads;

 private:
  bool Operating() override;

  // The steps, in order. Each is true while it has work.
  bool SendWebRequest();
  bool LoadBundle();
  bool WaitDependency();
  bool PreLoadAssetFromBundle();
  bool PreLoadScene();

  void OnLoadBundleComplete(BundleDownload& download);
  void FailForDependency(const std::string& dependency);

  std::shared_ptr<BundleDownload> m_download;
  std::optional<Signal> m_assetLoad;
  std::shared_ptr<SceneLoad> m_sceneLoad;
};

}  // namespace lumora
