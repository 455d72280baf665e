#pragma once

#include <string>

#include "platform/events/callback.h"
#include "platform/render/picture.h"
#include "platform/scene/node.h"

namespace lumora {

class Image;
class WebImage;

// Shows the picture of a key on an `Image`, by default that of its own node. The picture comes from
// the bundle "icons" or from the content server; without one the image is hidden.
class IconBase : public Component {
 public:
  void Bind(Binder& b) override;

  // Draws the stored key.
  virtual void UpdateIcon() = 0;

  Picture GetSprite() const;
  virtual void SetSprite(Picture sprite);

  // Without a `subName`, the asset is the picture.
  void LoadFromBundle(const std::string& bundleName, const std::string& assetName,
                      const std::string& subName);
  // After a failure the image keeps what it showed, and `cb` gets no picture.
  void LoadFromWeb(const std::string& path, bool useCache = true, Callback<const Picture&> cb = {});
  // From a built-in data file of named pictures.
  void LoadFromResource(const std::string& atlasPath, const std::string& iconName);

 protected:
  void OnCreate() override;

 private:
  Image& IconImage();
  void ShowLoading(bool loading);

  bool _useNativeSize = false;
  Ref<Node> _loadingObject;  // Optional.
  Ref<Image> _iconImage;
  Ref<WebImage> _webImage;
};

}  // namespace lumora
