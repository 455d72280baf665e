/*
 * Looks up the templates, data documents and scenes of one loaded bundle by asset name. The typed
 * `GetAsset` goes through `FindTemplate` or `FindData`, and both give nothing once `Unload` has
 * cleared the shared pointer. The name is copied at construction, so it can still be read after
 * that.
 */
#include "app/framework/bundles/loaded_asset_bundle.h"

#include "platform/scene/runtime.h"

namespace lumora {

// The name is read through the member because the parameter has been moved from by then. `Bundle`
// must stay declared before `m_name`, and the bundle passed in must not be null.
LoadedAssetBundle::LoadedAssetBundle(std::shared_ptr<lumora::Bundle> bundle,
                                     lumora::BundleType type)
    : BundleType(type), Bundle(std::move(bundle)), m_name(Bundle->Name()) {}

Ref<Node> LoadedAssetBundle::FindTemplate(const std::string& name, const std::string& path) const {
  if (!Bundle || !Bundle->Has(name)) return nullptr;
  const Ref<Node> root = Bundle->Template(name);
  return path.empty() ? root : root->Find(path);
}

std::optional<Json> LoadedAssetBundle::FindData(const std::string& name,
                                                const std::string& member) const {
  if (!Bundle || !Bundle->Has(name)) return std::nullopt;
  Json document = Bundle->Document(name);
  if (member.empty()) return document;
  if (!document.Has(member)) return std::nullopt;
  return document[member];
}

ReadContext LoadedAssetBundle::ContextOf(const std::string& name) const {
  return {.library = Bundle.get(), .where = m_name + "/" + name + ".json"};
}

Signal LoadedAssetBundle::LoadAssetAsync(const std::string& name) const {
  const Signal loaded;
  Post(Callback<>::Unowned([bundle = Bundle, name, loaded] {
    // Set first and without a condition, so a missing asset also ends the wait.
    loaded.Set();
    if (bundle && bundle->Has(name)) bundle->Document(name);
  }));
  return loaded;
}

std::shared_ptr<SceneLoad> LoadedAssetBundle::LoadSceneAsync(const std::string& name,
                                                             SceneMode mode) const {
  return Service<Scenes>().LoadAsync(Bundle, name, mode);
}

void LoadedAssetBundle::Unload(bool unloadAllLoadedObjects) {
  // The member is cleared before the bundle unloads, so a second call does nothing.
  if (const auto bundle = std::exchange(Bundle, nullptr)) bundle->Unload(unloadAllLoadedObjects);
}

}  // namespace lumora
