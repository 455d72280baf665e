#include "platform/assets/bundle.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/assets/archive.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/scene/service.h"

namespace lumora {
namespace {

struct HeldBundles {
  std::map<std::string, std::shared_ptr<Bundle>> byName;
};

}  // namespace

Bundle::Bundle(const std::string& name, std::string bytes)
    : Library(name, std::make_unique<Archive>(name, std::move(bytes))) {
  if (!Has(kSettingsName)) return;
  const Json settings = Document(kSettingsName);
  for (const Json& dependency : settings["dependencies"].Items())
    m_dependencyNames.push_back(dependency.AsString());
}

std::shared_ptr<Bundle> Bundle::LoadFile(const std::string& path) {
  try {
    auto bytes = files::Read(path);
    if (!bytes) throw Fault("cannot be read");
    auto bundle = std::make_shared<Bundle>(std::filesystem::path(path).stem(), std::move(*bytes));
    bundle->Load();
    return bundle;
  } catch (const Fault& fault) {
    LogError(path + ": " + fault.what());
    return nullptr;
  }
}

void Bundle::Load() {
  const std::shared_ptr<Bundle> self = shared_from_this();
  auto& held = Service<HeldBundles>().byName;
  held.erase(Name());
  for (const auto& [name, other] : held) {
    if (!other->IsLoaded()) continue;
    if (DependsOn(*other))
      AddDependency(other);
    else if (other->DependsOn(*this))
      other->AddDependency(self);
  }
  held[Name()] = self;
  m_isLoaded = true;
}

void Bundle::Unload(bool withTemplates) {
  m_isLoaded = false;
  if (!withTemplates) return;
  auto& held = Service<HeldBundles>().byName;
  const auto found = held.find(Name());
  if (found != held.end() && found->second.get() == this) held.erase(found);
}

bool Bundle::DependsOn(const Bundle& other) const {
  return std::ranges::count(m_dependencyNames, other.Name()) > 0;
}

}  // namespace lumora
