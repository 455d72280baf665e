#include "platform/assets/bundle_manifest.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/base/encoding.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/templates/library.h"

namespace lumora {
namespace {

constexpr size_t kHashBytes = 32;

BundleManifest Read(Library& bundle) {
  const Json bundles = bundle.Document(BundleManifest::kAssetName)["bundles"];
  const ReadContext context{
      .where = fmt::format("{}/{}.json", bundle.Name(), BundleManifest::kAssetName)};
  if (!bundles.IsObject()) context.At("bundles").Expected("an object", bundles);

  BundleManifest manifest;
  for (const auto& [name, entry] : bundles.Members()) {
    if (!files::IsPlainName(name)) context.At(name).Fail("not a bundle name");
    const std::string hash = FromHex(entry["sha256"].AsString()).value_or("");
    if (hash.size() != kHashBytes) context.At(name).Expected("a SHA-256 hash", entry["sha256"]);

    std::vector<std::string> dependencies;
    for (const Json& dependency : entry["dependencies"].Items()) {
      if (!bundles.Has(dependency.AsString()))
        context.At(name).Expected("a listed bundle as dependency", dependency);
      dependencies.push_back(dependency.AsString());
    }
    manifest.Add(name, ToHex(hash), std::move(dependencies));
  }
  return manifest;
}

}  // namespace

std::optional<BundleManifest> BundleManifest::From(Library& bundle) {
  if (!bundle.Has(kAssetName)) return std::nullopt;
  try {
    return Read(bundle);
  } catch (const Fault& fault) {
    LogError(fault.what());
    return std::nullopt;
  }
}

Json BundleManifest::ToJson() const {
  JsonObject bundles;
  for (const auto& [name, entry] : m_entries)
    bundles.emplace_back(name,
                         JsonObject{{"sha256", entry.hash}, {"dependencies", entry.dependencies}});
  return JsonObject{{"bundles", std::move(bundles)}};
}

void BundleManifest::Add(std::string name, std::string hash,
                         std::vector<std::string> dependencies) {
  m_entries[std::move(name)] = {std::move(hash), std::move(dependencies)};
}

std::vector<std::string> BundleManifest::BundleNames() const {
  std::vector<std::string> names;
  for (const auto& [name, entry] : m_entries) names.push_back(name);
  return names;
}

std::string BundleManifest::Hash(const std::string& name) const {
  const auto found = m_entries.find(name);
  return found == m_entries.end() ? "" : found->second.hash;
}

std::vector<std::string> BundleManifest::AllDependencies(const std::string& name) const {
  std::vector<std::string> seen{name};
  std::vector<std::string> ordered;
  Visit(name, seen, ordered);
  return ordered;
}

void BundleManifest::Visit(const std::string& name, std::vector<std::string>& seen,
                           std::vector<std::string>& ordered) const {
  const auto found = m_entries.find(name);
  if (found == m_entries.end()) return;
  for (const std::string& dependency : found->second.dependencies) {
    if (std::ranges::count(seen, dependency) > 0) continue;
    seen.push_back(dependency);
    Visit(dependency, seen, ordered);
    ordered.push_back(dependency);
  }
}

}  // namespace lumora
