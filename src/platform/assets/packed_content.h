#pragma once

#include <memory>
#include <string>

#include "platform/base/files.h"

namespace lumora {

class Bundle;

// Where the packer puts its work: beside the programs, unless another folder is named.
struct PackedContent {
  // The project's name and bundle version, as the client's settings give them.
  static constexpr const char* kManifestName = "Lumora_1";

  std::string folder = files::ProgramFolder();

  std::string ResourcesFile() const { return folder + "/resources.zip"; }
  // The tree that a content server hosts.
  std::string ServerFolder() const { return folder + "/cdn"; }
  std::string BundleFolder() const {
    return ServerFolder() + "/AssetBundles/Android/" + kManifestName;
  }
  std::string ImageFolder() const { return ServerFolder() + "/images"; }

  // Makes the packed resources this run's `Library::BuiltIn()`.
  void LoadResources() const;
  // For tools and tests: loads a bundle and its dependencies without a download, or throws.
  std::shared_ptr<Bundle> LoadBundle(const std::string& name) const;
};

}  // namespace lumora
