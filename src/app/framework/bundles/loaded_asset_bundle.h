#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/assets/bundle.h"
#include "platform/assets/scenes.h"
#include "platform/routines/signal.h"

namespace lumora {

enum class BundleType { Default, Manifest, Scene };

// An asset of a bundle, or none. A `Node` or a component is that of a template, and stays the
// bundle's; anything else (a record, a `Picture`, a sound) is read from a data file.
template <class T>
using BundleAsset = std::conditional_t<std::derived_from<T, Object>, Ref<T>, std::optional<T>>;

// What `ABManager` keeps of a bundle that it has loaded.
class LoadedAssetBundle {
 public:
  LoadedAssetBundle(std::shared_ptr<lumora::Bundle> bundle, lumora::BundleType type);

  const std::string& BundleName() const { return m_name; }

  // A sub-asset is a member of a data file, or a node of a template.
  template <class T>
  BundleAsset<T> GetAsset(const std::string& name, const std::string& subAssetName = {}) const {
    if constexpr (std::derived_from<T, Object>) {
      const Ref<Node> node = FindTemplate(name, subAssetName);
      if constexpr (std::same_as<T, Node>) {
        return node;
      } else {
        return node ? node->Get<T>() : nullptr;
      }
    } else {
      const std::optional<Json> data = FindData(name, subAssetName);
      if (!data) return std::nullopt;
      T asset{};
      ReadField(asset, *data, ContextOf(name));
      return asset;
    }
  }

  // Reads the asset's file in the next frame, ahead of its use.
  Signal LoadAssetAsync(const std::string& name) const;
  // None when the bundle has no such scene.
  std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name,
                                            SceneMode mode = SceneMode::Single) const;
  void Unload(bool unloadAllLoadedObjects);

  int Use() { return ++ReferencedCount; }
  int Unuse() { return --ReferencedCount; }

  lumora::BundleType BundleType;
  std::shared_ptr<lumora::Bundle> Bundle;  // None once unloaded.
  int ReferencedCount = 0;
  bool IsLoadedDependencies = false;

 private:
  Ref<Node> FindTemplate(const std::string& name, const std::string& path) const;
  std::optional<Json> FindData(const std::string& name, const std::string& member) const;
  ReadContext ContextOf(const std::string& name) const;

  std::string m_name;
};

}  // namespace lumora
