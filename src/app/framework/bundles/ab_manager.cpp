/*
 * Queues bundle requests, steps them once a frame and keeps records of the bundles that have
 * loaded. Initialize has to succeed first, since its manifest supplies the names, hashes and
 * dependencies that other requests rely on. A request passes from AddOperation to the waiting
 * list, joins the running list at the end of a frame, and is updated there until it is done.
 * Callbacks may call back into the manager, so the loops that update or fail operations walk a
 * copy or a list that was moved out.
 */
#include "app/framework/bundles/ab_manager.h"

#include "app/framework/bundles/abo_load_asset.h"
#include "app/framework/extensions/collection_extension.h"
#include "app/framework/extensions/string_extension.h"
#include "app/framework/settings/project_info.h"
#include "platform/assets/bundle_cache.h"
#include "platform/templates/binder.h"

namespace lumora {
namespace {

// The first operation of the bundle that has not ended; `assetName` narrows the search.
ABManager::Operation FindIn(const std::vector<ABManager::Operation>& operations,
                            const std::string& bundleName, const std::string* assetName = nullptr) {
  for (const ABManager::Operation& operation : operations) {
    // Ended operations stay in the list until the frame's cleanup, so they are passed over here.
    if (operation->IsDone() || operation->BundleName != bundleName) continue;
    if (!assetName || operation->AssetName == *assetName) return operation;
  }
  return nullptr;
}

bool ReportCleared(bool cleared) {
  if (const Ref<ABManager> manager = InstanceSlot<ABManager>(); cleared && manager) {
    manager->DispatchOnClearCache();
  }
  return cleared;
}

}  // namespace

LUMORA_COMPONENT(ABManager);

ABManager::Operation ABManager::Initialize(const ProjectInfo& settings, Callback<> callback) {
  return Initialize(settings.projectName, std::string(EnumName(settings.CurrentPlatformType())),
                    settings.AssetBundleVersion(), settings.cdnPath, std::move(callback));
}

ABManager::Operation ABManager::Initialize(const std::string& projectName,
                                           const std::string& platform, int version,
                                           const std::string& contentRoot, Callback<> callback) {
  if (IsInitialized()) return nullptr;
  // Emptying the members first means that a failure callback which calls the manager does not
  // alter the vector being walked.
  FailUnfinished(std::exchange(_operationList, {}));
  FailUnfinished(std::exchange(_operationListToNew, {}));

  m_manifestBundleName = fmt::format("{}_{}", projectName, version);
  m_platform = platform;
  // Project `demo`, version 7, platform `P` and root `root` give `root/AssetBundles/P/demo_7/`.
  // This must be set before the operation below is created, because its constructor builds the
  // bundle's path from it.
  m_baseUrl = fmt::format("{}/AssetBundles/{}/{}/", StringExtension::RemoveLastSlash(contentRoot),
                          m_platform, m_manifestBundleName);
  _onInitializeCallback = std::move(callback);

  const auto load = std::make_shared<ABOLoadAsset>(
      m_manifestBundleName, "", ABOperation::Completion(this, &ABManager::OnManifestLoaded));
  // This type exempts the request from the checks in AddOperation that need a manifest, which
  // would otherwise reject it.
  load->SetType(BundleType::Manifest);
  return AddOperation(load);
}

void ABManager::OnManifestLoaded(const ABOperation& load) {
  // On failure the manifest stays empty, so Initialize can run again. The callback comes last so
  // that, after a success, it can already request bundles.
  if (load.IsSuccess()) {
    _rootBundle = load.LoadedBundle;
    m_rootManifest = BundleManifest::From(*_rootBundle->Bundle);
    _allAssetBundleNames = m_rootManifest->BundleNames();
  }
  _onInitializeCallback.CallOnce();
}

bool ABManager::Contains(const std::string& bundleName) const {
  return CollectionExtension::Contains(_allAssetBundleNames, bundleName);
}

ABManager::Operation ABManager::LoadAssetBundle(const std::string& bundleName, bool checkDependency,
                                                ABOperation::Completion callback) {
  return LoadAssetBundle(bundleName, std::string(), checkDependency, std::move(callback));
}

ABManager::Operation ABManager::LoadAssetBundle(const std::string& bundleName,
                                                const std::string& assetName, bool checkDependency,
                                                ABOperation::Completion callback) {
  const auto load = std::make_shared<ABOLoadAsset>(bundleName, assetName, std::move(callback));
  load->CheckDependency = checkDependency;
  return AddOperation(load);
}

ABManager::Operation ABManager::LoadScene(const std::string& bundleName,
                                          ABOperation::Completion callback) {
  return LoadScene(bundleName, std::string(), std::move(callback));
}

ABManager::Operation ABManager::LoadScene(const std::string& bundleName,
                                          const std::string& sceneName,
                                          ABOperation::Completion callback) {
  const auto load = std::make_shared<ABOLoadAsset>(bundleName, sceneName, std::move(callback));
  load->SetType(BundleType::Scene);
  return AddOperation(load);
}

ABManager::Operation ABManager::AddOperation(const std::shared_ptr<ABOLoadAsset>& operation) {
  const std::string& name = operation->BundleName;
  // Queued requests are not matched here, so two made before the next update each get an
  // operation.
  if (Operation running = GetOperation(name)) return running;

  const bool needsManifest = operation->BundleType != BundleType::Manifest;
  // A rejected request fails before it is returned and is never queued, so its callback has
  // already run by then.
  if (name.empty()) {
    operation->Fail("EmptyBundleName");
  } else if (needsManifest && !IsInitialized()) {
    operation->Fail("Must be initialize");
  } else if (needsManifest && !Contains(name)) {
    operation->Fail(fmt::format("'{}' is not included in '{}'", name, m_manifestBundleName));
  } else {
    // Dependencies that still have to be requested enter the queue first, so they are stepped
    // ahead of the bundle that needs them.
    if (operation->CheckDependency) CheckDependencies(*operation);
    _operationListToNew.push_back(operation);
  }
  return operation;
}

void ABManager::CheckDependencies(ABOLoadAsset& operation) {
  for (const std::string& dependency : m_rootManifest->AllDependencies(operation.BundleName)) {
    if (GetLoadedAssetBundle(dependency)) continue;
    if (!GetRunningOperation(dependency, {})) AddDependencyList(dependency);
    // Holding the operation lets FailForDependency report the dependency's own error after the
    // manager has dropped it.
    if (Operation load = FindUnfinished(dependency)) operation.dependencyLoads.push_back(load);
  }
}

void ABManager::AddDependencyList(const std::string& bundleName) {
  // Listing a name before its nested load stops a cycle: when A and B need each other, a request
  // for A lists B, then A, and the second request for B returns here.
  if (CollectionExtension::Contains(_addedDependenceNames, bundleName)) return;
  _addedDependenceNames.push_back(bundleName);
  const Callback<> unlist{this,
                          [this, bundleName] { std::erase(_addedDependenceNames, bundleName); }};
  const Operation load = LoadAssetBundle(bundleName, true);
  // OnComplete does not call a callback added after the end, so a load that was rejected at once
  // is unlisted here. Otherwise the name would stay listed and block later requests.
  if (load->IsDone()) return unlist();
  load->OnComplete({this, unlist});
}

bool ABManager::IsReadyDependencies(LoadedAssetBundle& record) const {
  if (!record.IsLoadedDependencies) {
    record.IsLoadedDependencies = std::ranges::all_of(
        m_rootManifest->AllDependencies(record.BundleName()),
        [this](const auto& name) { return GetLoadedAssetBundle(name) != nullptr; });
  }
  return record.IsLoadedDependencies;
}

void ABManager::OnFrame() {
  if (_operationList.empty() && _operationListToNew.empty()) return;
  // A copy, because a completion callback may start over with `Initialize`.
  for (const Operation& operation : std::vector(_operationList)) operation->Update();
  std::erase_if(_operationList, [](const Operation& operation) { return operation->IsDone(); });
  // New requests join after the updates, so one made before frame N is first stepped in frame N +
  // 1.
  for (Operation& added : std::exchange(_operationListToNew, {})) {
    _operationList.push_back(std::move(added));
  }
}

bool ABManager::HasOperation(const std::string& bundleName) const {
  return GetOperation(bundleName) != nullptr;
}

ABManager::Operation ABManager::GetOperation(const std::string& bundleName) const {
  return FindIn(_operationList, bundleName);
}

ABManager::Operation ABManager::GetRunningOperation(const std::string& bundleName,
                                                    const std::string& assetName) const {
  // An empty asset name matches only operations without one, whereas a null pointer would match
  // any.
  return FindIn(_operationList, bundleName, &assetName);
}

ABManager::Operation ABManager::FindUnfinished(const std::string& bundleName) const {
  const Operation running = GetOperation(bundleName);
  return running ? running : FindIn(_operationListToNew, bundleName);
}

ABManager::Record ABManager::AddLoadedAssetBundle(const std::string& bundleName,
                                                  std::shared_ptr<Bundle> bundle, BundleType type) {
  // The manifest's own bundle arrives before there is a manifest to give hashes, so it skips this.
  if (m_rootManifest) {
    Service<BundleCache>().ClearOtherVersions(bundleName, m_rootManifest->Hash(bundleName));
  }
  Record& record = _loadedAssetsBundleMap[bundleName];
  if (!record) record = std::make_shared<LoadedAssetBundle>(std::move(bundle), type);
  return record;
}

ABManager::Record ABManager::GetLoadedAssetBundle(const std::string& bundleName) const {
  const auto found = _loadedAssetsBundleMap.find(bundleName);
  return found == _loadedAssetsBundleMap.end() ? nullptr : found->second;
}

Ref<Node> ABManager::GetSceneObject(const std::string& bundleName, const std::string& assetName,
                                    const Ref<Node>& parent) const {
  const Ref<Node> original = GetAsset<Node>(bundleName, assetName);
  if (!original) return nullptr;
  Node& copy = Instantiate(*original, parent);
  if (!parent) {
    copy.SetLocalPosition(Vec3(0));
    copy.SetLocalRotation(Vec3(0));
  }
  return copy;
}

std::string ABManager::UnloadedMessage(const std::string& bundleName) {
  return fmt::format("'{}' was unloaded", bundleName);
}

void ABManager::FailUnfinished(std::vector<Operation> operations) {
  for (const Operation& operation : operations) {
    // The callback of one failure may have ended a later operation, which must not be ended twice.
    if (!operation->IsDone()) operation->Fail(UnloadedMessage(operation->BundleName));
  }
}

// The bundle goes first, then its dependencies when asked. Each one with a record has Unuse called
// and is unloaded only when that returns less than 1; the root bundle is passed over before its
// count is touched. The last loop moves on because Fail marks each operation done, so GetOperation
// finds the next.
void ABManager::UnloadAssetBundle(const std::string& bundleName, bool unloadAllLoadedObjects,
                                  bool unloadDependencies) {
  std::vector<std::string> names;
  if (unloadDependencies && m_rootManifest) names = m_rootManifest->AllDependencies(bundleName);
  names.insert(names.begin(), bundleName);

  for (const std::string& name : names) {
    const Record record = GetLoadedAssetBundle(name);
    if (record && record != _rootBundle && record->Unuse() < 1) {
      record->Unload(unloadAllLoadedObjects);
      _loadedAssetsBundleMap.erase(name);
    }
    while (const Operation running = GetOperation(name)) running->Fail(UnloadedMessage(name));
  }
}

void ABManager::UnloadAssetBundleAll(bool unloadAllLoadedObjects) {
  FailUnfinished(std::exchange(_operationList, {}));
  // UnloadAssetBundle erases entries, dependencies included, so a copy is walked. A bundle that
  // others need may have Unuse called in several passes until it is erased.
  for (const auto& [name, record] : std::map(_loadedAssetsBundleMap)) {
    UnloadAssetBundle(name, unloadAllLoadedObjects, true);
  }
}

bool ABManager::IsVersionCached(const std::string& bundleName) {
  return RootManifest() && IsVersionCached(bundleName, RootManifest()->Hash(bundleName));
}

bool ABManager::IsVersionCached(const std::string& bundleName, const std::string& hash) {
  // The key has to match ABOperation's BundlePath, which is what downloads are started with.
  return Service<BundleCache>().Has(BaseURL() + bundleName, hash);
}

bool ABManager::ClearCache() { return ReportCleared(Service<BundleCache>().Clear()); }

bool ABManager::ClearAllCachedVersions(const std::string& bundleName) {
  return ReportCleared(Service<BundleCache>().ClearAllVersions(bundleName));
}

}  // namespace lumora
