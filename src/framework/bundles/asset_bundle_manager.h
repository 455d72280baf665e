#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/singletons/scene_object_singleton.h"
#include "platform/assets/bundle.h"
#include "platform/audio/sound_clip.h"
#include "platform/events/callback.h"
#include "platform/render/picture.h"

namespace lumora {

// The loaded bundles from which the slot framework and the games take assets by short name: the
// file's name without folders and extension, in any letter case. An unknown bundle or name gives
// none; an asset that is malformed, or of another kind, is a fault.
class AssetBundleManager final : public SceneObjectSingleton<AssetBundleManager> {
 public:
  static constexpr char DIR_SEPERATOR[] = "/";
  static constexpr char kDefaultVariant[] = "zip";

  void Init(bool simulationMode = true);
  bool IsSimulationMode() const { return m_IsSimulationMode; }
  void SetSimulationMode(bool simulationMode) { m_IsSimulationMode = simulationMode; }

  // Throws `std::invalid_argument` for a name that is registered. Of two assets with one short name
  // the first holds.
  void AddAssetBundleInfo(const std::string& assetBundleName, std::shared_ptr<Bundle> bundle,
                          const std::vector<std::string>& allAssetNames, int version = 1);
  void Unload(const std::string& assetBundleName, bool unloadAllLoadedObjects = true);
  void UnloadAll(bool unloadAllLoadedObjects = true);
  bool WasAssetbundleLoaded(const std::string& assetBundleName, int version) const;
  std::vector<std::string> GetAllLoadedAssetBundleNames() const;

  // A new instance, or without `instantiate` the template itself.
  Ref<Node> GetSceneObject(const std::string& assetBundleName, const std::string& name,
                           std::same_as<bool> auto instantiate) {
    return instantiate ? GetSceneObject(assetBundleName, name) : GetTemplate(assetBundleName, name);
  }
  Ref<Node> GetSceneObject(const std::string& assetBundleName, const std::string& name,
                           const Ref<Node>& parent = nullptr);

  // T is any field type.
  template <class T>
  std::optional<T> GetAsset(const std::string& assetBundleName, const std::string& assetName) {
    const Location asset = Locate(assetBundleName, assetName);
    if (!asset.bundle) return std::nullopt;
    return asset.bundle->Data<T>(asset.path);
  }
  SoundClip GetAudioClip(const std::string& assetBundleName, const std::string& name);
  Picture GetSprite(const std::string& assetBundleName, const std::string& name);
  Picture GetTexture(const std::string& assetBundleName, const std::string& name) {
    return GetSprite(assetBundleName, name);
  }
  // A sheet is a list of {"name", "picture"}. An index outside it throws `std::out_of_range`.
  Picture GetMultipleSprite(const std::string& assetBundleName, const std::string& targetName,
                            int index);
  Picture GetMultipleSprite(const std::string& assetBundleName, const std::string& targetName,
                            const std::string& spriteName);

  // These always call back, in the next frame; with none when there is no such asset.
  void GetSceneObjectAsync(const std::string& assetBundleName, const std::string& name,
                           Callback<Ref<Node>> onLoaded);
  void GetSpriteAsync(const std::string& assetBundleName, const std::string& name,
                      Callback<Picture> onLoaded);
  template <class T>
  void GetAssetAsync(const std::string& assetBundleName, const std::string& assetName,
                     Callback<std::optional<T>> onLoaded) {
    Deliver([=, this] { return GetAsset<T>(assetBundleName, assetName); }, onLoaded);
  }

  // These load a bundle and register it. A name that is registered succeeds at once.
  // From the files that came with the program; it does not call back when that fails.
  void LoadLocal(const std::string& assetBundleName, int version,
                 const std::string& variant = kDefaultVariant, Callback<bool> onComplete = {});
  // From the cache, or else from `uri`.
  void DownloadAndLoad(const std::string& uri, const std::string& assetBundleName, int version,
                       const std::string& variant = kDefaultVariant,
                       Callback<bool> onComplete = {});
  // From the cache only.
  void Load(const std::string& uri, const std::string& assetBundleName, int version,
            const std::string& variant = kDefaultVariant, Callback<bool> onComplete = {});
  static std::string GetStreamingAssetsPath();

 private:
  friend SceneObjectSingleton;

  struct AssetBundleInfo {
    int version = 0;
    std::shared_ptr<Bundle> assetBundle;
    std::map<std::string, std::string> nameDic;
  };
  struct Location {
    Bundle* bundle = nullptr;
    std::string path;
  };

  AssetBundleManager() = default;

  Location Locate(const std::string& assetBundleName, const std::string& name) const;
  Ref<Node> GetTemplate(const std::string& assetBundleName, const std::string& name);
  Routine Fetch(std::string uri, std::string assetBundleName, int version,
                Callback<bool> onComplete);

  void Later(Callback<> callback);
  template <class Asset>
  void Deliver(auto load, Callback<Asset> onLoaded) {
    Later({this, [load, onLoaded] {
             Asset asset;
             ContainFaults([&] { asset = load(); });
             onLoaded(asset);
           }});
  }

  bool m_isInitialized = false;
  bool m_IsSimulationMode = true;
  std::map<std::string, AssetBundleInfo> m_AssetInfoDic;
};

}  // namespace lumora
