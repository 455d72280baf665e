/*
 * Keeps a registry of loaded bundles by name and answers asset requests from it. Bundles enter
 * through AddAssetBundleInfo, called directly or by the local and download loaders, which also
 * builds a table from short names to full paths. The getters go through Locate, which turns a
 * bundle and a short name into a bundle pointer and path, and they return an empty value when it
 * finds nothing. The asynchronous getters do the same lookup later, so they see the registry as it
 * is at delivery.
 */
#include "framework/bundles/asset_bundle_manager.h"

#include <stdexcept>

#include "framework/text/string_util.h"
#include "platform/assets/bundle_download.h"
#include "platform/base/files.h"
#include "platform/render/text_style.h"
#include "platform/scene/runtime.h"

namespace lumora {
namespace {

using Sheet = std::vector<TextIcon>;

constexpr std::string_view kPackageScheme = "jar:file://";
constexpr std::string_view kPackagedFolder = "/assets";

// Cuts at the first dot, not the last: "ui/icons/Coin.Big.png" becomes "coin". A path without a
// separator is used whole.
std::string ShortNameOf(std::string_view path) {
  const size_t separator = path.rfind(AssetBundleManager::DIR_SEPERATOR);
  if (separator != std::string_view::npos) path.remove_prefix(separator + 1);
  return StringUtil::ToLower(path.substr(0, path.find('.')));
}

}  // namespace

void AssetBundleManager::Init(bool simulationMode) {
  // Only the first call sets the mode, since the exchange returns true from then on.
  // SetSimulationMode can still change it.
  if (!std::exchange(m_isInitialized, true)) m_IsSimulationMode = simulationMode;
}

void AssetBundleManager::AddAssetBundleInfo(const std::string& assetBundleName,
                                            std::shared_ptr<Bundle> bundle,
                                            const std::vector<std::string>& allAssetNames,
                                            int version) {
  AssetBundleInfo info{version, std::move(bundle)};
  for (const std::string& path : allAssetNames) info.nameDic.emplace(ShortNameOf(path), path);
  // The entry already there is left as it is when this throws, so callers that may meet a
  // registered name check for it first.
  if (!m_AssetInfoDic.emplace(assetBundleName, std::move(info)).second) {
    throw std::invalid_argument("The bundle " + assetBundleName + " is registered already");
  }
}

void AssetBundleManager::Unload(const std::string& assetBundleName, bool unloadAllLoadedObjects) {
  // The entry leaves the registry before its bundle unloads, so no lookup can find a bundle that
  // is going away. An unknown name gives an empty handle and nothing happens.
  const auto removed = m_AssetInfoDic.extract(assetBundleName);
  if (removed && removed.mapped().assetBundle) {
    removed.mapped().assetBundle->Unload(unloadAllLoadedObjects);
  }
}

void AssetBundleManager::UnloadAll(bool unloadAllLoadedObjects) {
  // Walks a copy of the names, because Unload removes entries from the map that would otherwise be
  // iterated.
  for (const auto& name : GetAllLoadedAssetBundleNames()) Unload(name, unloadAllLoadedObjects);
}

bool AssetBundleManager::WasAssetbundleLoaded(const std::string& assetBundleName,
                                              int version) const {
  const auto found = m_AssetInfoDic.find(assetBundleName);
  // A bundle loaded with another version counts as not loaded here, while the loaders below look
  // at the name alone.
  return found != m_AssetInfoDic.end() && found->second.version == version;
}

std::vector<std::string> AssetBundleManager::GetAllLoadedAssetBundleNames() const {
  std::vector<std::string> names;
  for (const auto& [name, info] : m_AssetInfoDic) names.push_back(name);
  return names;
}

// The pointer in the result does not own the bundle, so it must be used before the bundle can be
// unloaded. A null pointer stands for an unknown bundle and an unknown asset alike.
AssetBundleManager::Location AssetBundleManager::Locate(const std::string& assetBundleName,
                                                        const std::string& name) const {
  const auto bundle = m_AssetInfoDic.find(assetBundleName);
  if (bundle == m_AssetInfoDic.end()) return {};
  const AssetBundleInfo& info = bundle->second;
  // The table's keys are lower case, so the request is lowered too. It is not shortened, though:
  // "Coin" finds the key "coin", but "Coin.png" does not.
  const auto asset = info.nameDic.find(StringUtil::ToLower(name));
  if (asset == info.nameDic.end()) return {};
  return {info.assetBundle.get(), asset->second};
}

Ref<Node> AssetBundleManager::GetTemplate(const std::string& assetBundleName,
                                          const std::string& name) {
  const Location asset = Locate(assetBundleName, name);
  return asset.bundle ? asset.bundle->Template(asset.path) : nullptr;
}

Ref<Node> AssetBundleManager::GetSceneObject(const std::string& assetBundleName,
                                             const std::string& name, const Ref<Node>& parent) {
  const Ref<Node> original = GetTemplate(assetBundleName, name);
  // A missing template gives null, and nothing is instantiated.
  return original ? &Instantiate(*original, parent) : nullptr;
}

SoundClip AssetBundleManager::GetAudioClip(const std::string& assetBundleName,
                                           const std::string& name) {
  return GetAsset<SoundClip>(assetBundleName, name).value_or(SoundClip());
}

Picture AssetBundleManager::GetSprite(const std::string& assetBundleName, const std::string& name) {
  return GetAsset<Picture>(assetBundleName, name).value_or(Picture());
}

Picture AssetBundleManager::GetMultipleSprite(const std::string& assetBundleName,
                                              const std::string& targetName, int index) {
  const std::optional<Sheet> sheet = GetAsset<Sheet>(assetBundleName, targetName);
  // A negative index becomes a huge unsigned value, so it throws like one past the end. A missing
  // sheet gives an empty picture whatever the index.
  return sheet ? sheet->at(index).picture : Picture();
}

Picture AssetBundleManager::GetMultipleSprite(const std::string& assetBundleName,
                                              const std::string& targetName,
                                              const std::string& spriteName) {
  // A missing sheet becomes an empty list, so the loop is skipped. Of several sprites with one
  // name the first is returned.
  for (const TextIcon& sprite : GetAsset<Sheet>(assetBundleName, targetName).value_or(Sheet())) {
    if (sprite.name == spriteName) return sprite.picture;
  }
  return {};
}

void AssetBundleManager::GetSceneObjectAsync(const std::string& assetBundleName,
                                             const std::string& name,
                                             Callback<Ref<Node>> onLoaded) {
  // The names are captured by copy, because the caller's strings may be gone when the lookup runs
  // in the next frame. A bundle unloaded in between gives null.
  Deliver([=, this] { return GetTemplate(assetBundleName, name); }, onLoaded);
}

void AssetBundleManager::GetSpriteAsync(const std::string& assetBundleName, const std::string& name,
                                        Callback<Picture> onLoaded) {
  Deliver([=, this] { return GetSprite(assetBundleName, name); }, onLoaded);
}

void AssetBundleManager::Later(Callback<> callback) { Post(std::move(callback)); }

void AssetBundleManager::LoadLocal(const std::string& assetBundleName, int version,
                                   const std::string& variant, Callback<bool> onComplete) {
  // A registered name is accepted whatever its version; to change versions, unload the bundle
  // first.
  if (!m_AssetInfoDic.contains(assetBundleName)) {
    // The bundle "lobby" with the variant "zip" gives "/lobby.zip", which is looked for in the
    // assets folder under the program folder.
    const std::string file = DIR_SEPERATOR + assetBundleName + "." + variant;
    const auto bundle = Bundle::LoadFile(files::ProgramFolder().append(kPackagedFolder) + file);
    if (!bundle) return;
    AddAssetBundleInfo(assetBundleName, bundle, bundle->Names(), version);
  }
  onComplete(true);
}

void AssetBundleManager::DownloadAndLoad(const std::string& uri, const std::string& assetBundleName,
                                         int version, const std::string& /*variant*/,
                                         Callback<bool> onComplete) {
  if (m_AssetInfoDic.contains(assetBundleName)) return onComplete(true);
  // The download ends after this call has returned, so Fetch takes its strings by value and owns
  // the callback.
  StartRoutine(Fetch(uri, assetBundleName, version, std::move(onComplete)));
}

void AssetBundleManager::Load(const std::string& uri, const std::string& assetBundleName,
                              int version, const std::string& variant, Callback<bool> onComplete) {
  // A registered bundle passes without a look at the cache. Otherwise the exact address and
  // version must be cached, or the call reports false and no download starts.
  if (!m_AssetInfoDic.contains(assetBundleName) && !Service<BundleCache>().Has(uri, version)) {
    return onComplete(false);
  }
  DownloadAndLoad(uri, assetBundleName, version, variant, std::move(onComplete));
}

Routine AssetBundleManager::Fetch(std::string uri, std::string assetBundleName, int version,
                                  Callback<bool> onComplete) {
  const auto download = co_await BundleDownload::Start(uri, version);
  // Another call may have brought the same bundle meanwhile.
  if (!m_AssetInfoDic.contains(assetBundleName)) {
    if (const std::shared_ptr<Bundle> bundle = download->GetBundle()) {
      AddAssetBundleInfo(assetBundleName, bundle, bundle->Names(), version);
    }
  }
  // Reports whether the name is registered, not whether this download worked. If another call
  // registered the bundle while this one failed, the answer is still true.
  onComplete(m_AssetInfoDic.contains(assetBundleName));
}

std::string AssetBundleManager::GetStreamingAssetsPath() {
  return std::string(kPackageScheme)
      .append(files::ProgramFolder())
      .append("!")
      .append(kPackagedFolder);
}

}  // namespace lumora
