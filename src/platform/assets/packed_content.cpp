#include "platform/assets/packed_content.h"

#include "platform/assets/archive.h"
#include "platform/assets/bundle.h"
#include "platform/assets/bundle_manifest.h"

namespace lumora {

void PackedContent::LoadResources() const {
  const std::string path = ResourcesFile();
  auto bytes = files::Read(path);
  if (!bytes) throw Fault(path + " is missing; build the target \"content\"");
  Library::SetBuiltIn(std::make_unique<Archive>(path, std::move(*bytes)));
}

std::shared_ptr<Bundle> PackedContent::LoadBundle(const std::string& name) const {
  const auto load = [this](const std::string& file) {
    auto bundle = Bundle::LoadFile(BundleFolder() + "/" + file);
    if (!bundle) throw Fault("there is no packed bundle " + file);
    return bundle;
  };
  const BundleManifest manifest = BundleManifest::From(*load(kManifestName)).value();
  for (const std::string& dependency : manifest.AllDependencies(name)) load(dependency);
  return load(name);
}

}  // namespace lumora
