/*
 * Builds the options for opening a popup, from a built-in template or from one in an asset bundle.
 * The bundle form fills the shared fields through the built-in form, then turns the result into a
 * bundle popup.
 */
#include "framework/popups/popup_options.h"

#include <utility>

namespace lumora {

PopupOptions PopupOptions::New(std::string resourcePath) {
  return {.path = std::move(resourcePath)};
}

PopupOptions PopupOptions::New(std::string resourcePath, std::string id, float backgroundAlpha,
                               int popupLayer, bool ignoreBlock, std::string groupName) {
  return {.id = std::move(id),
          .path = std::move(resourcePath),
          .popupLayer = popupLayer,
          .ignoreBlock = ignoreBlock,
          .groupName = std::move(groupName),
          .backgroundAlpha = backgroundAlpha};
}

PopupOptions PopupOptions::New(std::string assetBundleName, std::string fileName, std::string id,
                               float backgroundAlpha, int popupLayer, bool ignoreBlock,
                               std::string groupName) {
  // Until the lines below, this describes a built-in template whose path is the file name, so
  // `pathType` has to change along with the bundle name.
  PopupOptions options = New(std::move(fileName), std::move(id), backgroundAlpha, popupLayer,
                             ignoreBlock, std::move(groupName));
  options.assetBundleName = std::move(assetBundleName);
  options.pathType = PopupPathType::ASSETS_BUNDLE;
  return options;
}

}  // namespace lumora
