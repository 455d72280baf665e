#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/json.h"

namespace lumora {

class Library;

// What a content server offers. It travels as the one document of a bundle of its own.
class BundleManifest {
 public:
  static constexpr const char* kAssetName = "AssetBundleManifest";

  // None when `bundle` holds no manifest, or (with a logged error) a malformed one.
  static std::optional<BundleManifest> From(Library& bundle);
  Json ToJson() const;

  void Add(std::string name, std::string hash, std::vector<std::string> dependencies);

  std::vector<std::string> BundleNames() const;
  // The SHA-256 of the bundle's file in hexadecimal; empty for an unknown name.
  std::string Hash(const std::string& name) const;
  // Direct and indirect ones, each once, and each after those it depends on itself.
  std::vector<std::string> AllDependencies(const std::string& name) const;

 private:
  struct Entry {
    std::string hash;
    std::vector<std::string> dependencies;
  };

  void Visit(const std::string& name, std::vector<std::string>& seen,
             std::vector<std::string>& ordered) const;

  std::map<std::string, Entry> m_entries;
};

}  // namespace lumora
