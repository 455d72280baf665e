#pragma once

#include <string>
#include <utility>

namespace lumora {

// An effect's id and where its clip is: in the built-in resources or in a bundle.
struct SoundStruct {
  SoundStruct() = default;
  SoundStruct(std::string id, std::string resourcePath)
      : id(std::move(id)), resourcePath(std::move(resourcePath)), IsResource(true) {}
  SoundStruct(std::string id, std::string assetBundleName, std::string assetName)
      : id(std::move(id)),
        assetBundleName(std::move(assetBundleName)),
        assetName(std::move(assetName)) {}

  bool IsAssetBundle() const { return !IsResource; }

  std::string id;
  std::string resourcePath;
  std::string assetBundleName;
  std::string assetName;
  bool IsResource = false;
};

}  // namespace lumora
