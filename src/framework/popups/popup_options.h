#pragma once

#include <string>

namespace lumora {

enum class PopupPathType { RESOURCES, ASSETS_BUNDLE };

// Where a popup's template comes from, and how it is opened.
struct PopupOptions {
  std::string id;  // Empty has the manager make one up.
  std::string assetBundleName;
  PopupPathType pathType = PopupPathType::RESOURCES;
  std::string path;  // Of a built-in template, or the short name of one in the bundle.
  int popupLayer = 0;
  bool ignoreBlock = false;  // Opens even when the player has blocked this id for today.
  std::string groupName;
  float backgroundAlpha = 0;  // Of the dim panel, while this popup is on top.

  // For a built-in template. Two texts alone name a bundle and a file, so an id needs its alpha.
  static PopupOptions New(std::string resourcePath);
  static PopupOptions New(std::string resourcePath, std::string id, float backgroundAlpha,
                          int popupLayer = 0, bool ignoreBlock = false, std::string groupName = "");
  // For a template in a bundle that `AssetBundleManager` knows.
  static PopupOptions New(std::string assetBundleName, std::string fileName, std::string id = "",
                          float backgroundAlpha = 0, int popupLayer = 0, bool ignoreBlock = false,
                          std::string groupName = "");
};

}  // namespace lumora
