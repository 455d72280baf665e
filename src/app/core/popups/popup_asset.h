#pragma once

#include <string>

#include "app/core/popups/popup_type.h"
#include "platform/scene/object.h"

namespace lumora {

class Binder;
class Node;

// Where a popup's template comes from.
struct PopupAsset {
  enum class AssetType { Bundle, Resource, Inspector };

  void Bind(Binder& b);
  std::string ToString() const;

  AssetType assetType = AssetType::Bundle;
  PopupType popupType = PopupType::None;
  Ref<Node> templateObject;     // For `Inspector`.
  std::string resourcePath;     // For `Resource`.
  std::string assetBundleName;  // For `Bundle`, with the next.
  std::string assetName;
};

}  // namespace lumora
