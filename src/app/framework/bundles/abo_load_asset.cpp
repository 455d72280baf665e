/*
 * Takes one bundle request through its stages: download, record, wait for dependencies, then load
 * an asset or scene if one is named. Operating runs the stages in order each frame and stops at
 * the first that still has to wait, so each stage must cope with being run again. A failure ends
 * the operation, and the later stages see that and do nothing.
 */
#include "app/framework/bundles/abo_load_asset.h"

#include <fmt/format.h>

#include "app/framework/bundles/ab_manager.h"
#include "platform/assets/bundle_download.h"

namespace lumora {
namespace {

// The download's part of the progress when an asset is loaded after it.
constexpr float kDownloadShare = 0.75f;

}  // namespace

float ABOLoadAsset::Progress() const {
  if (IsDone()) return 1;
  // A half-finished download shows 0.5 alone, or 0.5 * 0.75 = 0.375 when an asset follows.
  if (m_download) return m_download->Progress() * (AssetName.empty() ? 1 : kDownloadShare);
  if (m_assetLoad) return m_assetLoad->IsSet() ? 1 : kDownloadShare;
  return 0;
}

void ABOLoadAsset::Done() {
  m_download = nullptr;
  dependencyLoads.clear();
  ABOperation::Done();
}

bool ABOLoadAsset::Operating() {
  return SendWebRequest() || LoadBundle() || WaitDependency() || PreLoadAssetFromBundle();
}

bool ABOLoadAsset::SendWebRequest() {
  LoadedBundle = ABManager::Instance().GetLoadedAssetBundle(BundleName);
  if (LoadedBundle) return false;
  if (!m_download) {
    // The manifest says which edition of a bundle is current, so it is never cached itself.
    BundleVersion version;
    if (BundleType != BundleType::Manifest) version = ABManager::RootManifest()->Hash(BundleName);
    m_download = BundleDownload::Start(BundlePath, std::move(version));
  }
  return !m_download->IsDone();
}

bool ABOLoadAsset::LoadBundle() {
  const auto download = std::exchange(m_download, nullptr);
  // With a record found there may be no download to read; without one, SendWebRequest has made the
  // download, so it is not null below.
  if (LoadedBundle) return false;
  if (download->IsNetworkError()) {
    Fail("Newtork Error");
  } else if (download->IsHttpError()) {
    Fail("Http Error");
  } else {
    OnLoadBundleComplete(*download);
  }
  return false;
}

void ABOLoadAsset::OnLoadBundleComplete(BundleDownload& download) {
  const std::shared_ptr<Bundle> bundle = download.GetBundle();
  if (!bundle || (BundleType == BundleType::Manifest && !BundleManifest::From(*bundle))) {
    // A refused bundle gets no record, so it is unloaded here.
    if (bundle) bundle->Unload();
    return Fail(fmt::format("{} Invalid assetBundle! ( {} )", Name(), download.Url()));
  }
  LoadedBundle = ABManager::Instance().AddLoadedAssetBundle(BundleName, bundle, BundleType);
}

// The bundle is recorded before this wait, so two that need each other can both finish.
bool ABOLoadAsset::WaitDependency() {
  if (IsDone() || BundleType == BundleType::Manifest || !CheckDependency) return false;
  ABManager& manager = ABManager::Instance();
  if (manager.IsReadyDependencies(*LoadedBundle)) return false;

  for (const std::string& dependency : ABManager::RootManifest()->AllDependencies(BundleName)) {
    // When a dependency is neither loaded nor under way, nothing is fetching it, so the operation
    // fails instead of waiting on.
    if (manager.GetLoadedAssetBundle(dependency) || manager.FindUnfinished(dependency)) continue;
    FailForDependency(dependency);
    return false;
  }
  return true;
}

void ABOLoadAsset::FailForDependency(const std::string& dependency) {
  std::string message = ABManager::UnloadedMessage(dependency);
  for (const auto& load : dependencyLoads) {
    if (load->BundleName == dependency && load->IsError()) message = load->ErrorMessage();
  }
  Fail(message);
}

bool ABOLoadAsset::PreLoadAssetFromBundle() {
  if (IsDone() || AssetName.empty()) return false;
  if (BundleType == BundleType::Scene) return PreLoadScene();
  // Started once; later frames only poll it.
  if (!m_assetLoad) m_assetLoad = LoadedBundle->LoadAssetAsync(AssetName);
  return !m_assetLoad->IsSet();
}

bool ABOLoadAsset::PreLoadScene() {
  if (!m_sceneLoad) m_sceneLoad = LoadSceneAsync();
  if (m_sceneLoad) return !m_sceneLoad->IsDone();
  Fail(Name() + " is not a scene");
  return false;
}

}  // namespace lumora
