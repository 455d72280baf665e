/*
 * Ties the fields of a popup's asset record to the names a `Binder` knows them by, and formats the
 * three location strings whatever `assetType` says, so unset ones print as empty.
 */
#include "app/core/popups/popup_asset.h"

#include <fmt/format.h>

#include "platform/templates/binder.h"

namespace lumora {

void PopupAsset::Bind(Binder& b) {
  b.Field("assetType", assetType);
  b.Field("popupType", popupType);
  b.Field("templateObject", templateObject);
  b.Field("resourcePath", resourcePath);
  b.Field("assetBundleName", assetBundleName);
  b.Field("assetName", assetName);
}

std::string PopupAsset::ToString() const {
  return fmt::format("LMAsset. bundle:{}, asset:{} resource:{}", assetBundleName, assetName,
                     resourcePath);
}

}  // namespace lumora
