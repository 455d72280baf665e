#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/framework/bundles/ab_operation.h"
#include "app/framework/singletons/persistent_singleton.h"
#include "platform/assets/bundle_manifest.h"

namespace lumora {

class ABOLoadAsset;
class ProjectInfo;

// Downloads the application's bundles from the content server, through a cache that is keyed by the
// hashes in the server's manifest, and hands out their assets. Nothing is retried.
//
//   const auto load = co_await ABManager::Instance().LoadAssetBundle("slot_4", false);
//   if (load->IsSuccess()) ABManager::Instance().GetSceneObject("slot_4", "SlotMachine", stage);
class ABManager final : public PersistentSingleton<ABManager> {
 public:
  using Operation = std::shared_ptr<ABOperation>;
  using Record = std::shared_ptr<LoadedAssetBundle>;

  static constexpr bool UseSimulateInEditor = false;
  static constexpr uint32_t CRC = 0;  // No checksum: a bundle is checked against its hash.

  // Loads the manifest, and calls `callback` when that has ended either way. None when it is loaded
  // already; after a failure it may be called again.
  Operation Initialize(const ProjectInfo& settings, Callback<> callback = {});
  Operation Initialize(const std::string& projectName, const std::string& platform, int version,
                       const std::string& contentRoot, Callback<> callback = {});
  bool IsInitialized() const { return m_rootManifest.has_value(); }

  static const std::optional<BundleManifest>& RootManifest() { return Instance().m_rootManifest; }
  static const std::string& ManifestBundleName() { return Instance().m_manifestBundleName; }
  static const std::string& BaseURL() { return Instance().m_baseUrl; }
  static const std::string& Platform() { return Instance().m_platform; }
  bool Contains(const std::string& bundleName) const;

  // While an operation of that bundle is running, these return it and drop the new request, its
  // callback included.
  Operation LoadAssetBundle(const std::string& bundleName, bool checkDependency = true,
                            ABOperation::Completion callback = {});
  Operation LoadAssetBundle(const std::string& bundleName, const std::string& assetName,
                            bool checkDependency, ABOperation::Completion callback = {});
  // An asset's name would otherwise be taken for `checkDependency`.
  Operation LoadAssetBundle(const std::string& bundleName, const char* assetName) = delete;
  Operation LoadScene(const std::string& bundleName, ABOperation::Completion callback = {});
  Operation LoadScene(const std::string& bundleName, const std::string& sceneName,
                      ABOperation::Completion callback = {});

  // An operation is running from the update after its request.
  bool HasOperation(const std::string& bundleName) const;
  Operation GetOperation(const std::string& bundleName) const;
  Operation GetRunningOperation(const std::string& bundleName, const std::string& assetName) const;

  Record GetLoadedAssetBundle(const std::string& bundleName) const;
  template <class T>
  BundleAsset<T> GetAsset(const Record& bundle, const std::string& assetName,
                          const std::string& subAssetName = {}) const {
    return bundle ? bundle->GetAsset<T>(assetName, subAssetName) : BundleAsset<T>();
  }
  template <class T>
  BundleAsset<T> GetAsset(const std::string& bundleName, const std::string& assetName,
                          const std::string& subAssetName = {}) const {
    return GetAsset<T>(GetLoadedAssetBundle(bundleName), assetName, subAssetName);
  }
  // A new copy of a template, or none. Without a parent it is put at the origin.
  Ref<Node> GetSceneObject(const std::string& bundleName, const std::string& assetName,
                           const Ref<Node>& parent = nullptr) const;

  // These fail the running operations of what they unload. The manifest stays.
  void UnloadAssetBundle(const std::string& bundleName, bool unloadAllLoadedObjects,
                         bool unloadDependencies);
  void UnloadAssetBundleAll(bool unloadAllLoadedObjects);

  // Whether the edition that the manifest names is on disk.
  static bool IsVersionCached(const std::string& bundleName);
  static bool IsVersionCached(const std::string& bundleName, const std::string& hash);
  static bool ClearCache();
  static bool ClearAllCachedVersions(const std::string& bundleName);
  void DispatchOnClearCache() { OnClearCache.Raise(); }

  Event<> OnClearCache;

 private:
  friend class ABOLoadAsset;

  static std::string UnloadedMessage(const std::string& bundleName);
  static void FailUnfinished(std::vector<Operation> operations);

  void OnFrame() override;
  void OnManifestLoaded(const ABOperation& load);

  Operation AddOperation(const std::shared_ptr<ABOLoadAsset>& operation);
  // Running, or queued to run.
  Operation FindUnfinished(const std::string& bundleName) const;
  void CheckDependencies(ABOLoadAsset& operation);
  void AddDependencyList(const std::string& bundleName);
  bool IsReadyDependencies(LoadedAssetBundle& record) const;
  Record AddLoadedAssetBundle(const std::string& bundleName, std::shared_ptr<Bundle> bundle,
                              BundleType type);

  std::optional<BundleManifest> m_rootManifest;
  std::string m_manifestBundleName;
  std::string m_baseUrl;
  std::string m_platform;

  Record _rootBundle;
  std::vector<std::string> _allAssetBundleNames;
  std::map<std::string, Record> _loadedAssetsBundleMap;
  std::vector<std::string> _addedDependenceNames;
  std::vector<Operation> _operationList;
  std::vector<Operation> _operationListToNew;
  Callback<> _onInitializeCallback;
};

}  // namespace lumora
