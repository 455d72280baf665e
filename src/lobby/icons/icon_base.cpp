/*
 * Gives icons one way to show a picture from a bundle, the web or built-in data. The bundle and
 * resource loaders end in `SetSprite`, which also stops a running download; the web loader leaves
 * the picture to a `WebImage` on the image's node. A subclass stores its key and picks a loader in
 * `UpdateIcon`.
 */
#include "lobby/icons/icon_base.h"

#include "app/framework/bundles/ab_manager.h"
#include "app/framework/images/web_image.h"
#include "platform/templates/binder.h"
#include "platform/templates/library.h"
#include "platform/ui/image.h"

namespace lumora {

void IconBase::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_useNativeSize", _useNativeSize);
  b.Field("_loadingObject", _loadingObject);
  b.Field("_iconImage", _iconImage);
}

void IconBase::OnCreate() { ShowLoading(false); }

Image& IconBase::IconImage() {
  // An image that was not bound is looked up on first use and kept.
  if (!_iconImage) _iconImage = GetNode().Get<Image>();
  return *_iconImage;
}

void IconBase::ShowLoading(bool loading) {
  if (_loadingObject) _loadingObject->SetActive(loading);
}

// Stays empty until an unbound image has been looked up.
Picture IconBase::GetSprite() const { return _iconImage ? _iconImage->GetPicture() : Picture(); }

void IconBase::SetSprite(Picture sprite) {
  // A download for an earlier key must not replace this picture.
  if (_webImage) _webImage->Cancel();
  ShowLoading(false);

  Image& image = IconImage();
  image.SetEnabled(static_cast<bool>(sprite));
  image.SetPicture(sprite);
  if (sprite && _useNativeSize) image.SetNativeSize();
}

void IconBase::LoadFromBundle(const std::string& bundleName, const std::string& assetName,
                              const std::string& subName) {
  const ABManager& bundles = ABManager::Instance();
  // Before the bundles are ready the icon is hidden, not queued; someone must draw it again later.
  if (!bundles.IsInitialized()) return SetSprite({});
  SetSprite(bundles.GetAsset<Picture>(bundleName, assetName, subName).value_or(Picture()));
}

void IconBase::LoadFromWeb(const std::string& path, bool useCache, Callback<const Picture&> cb) {
  if (path.empty()) return SetSprite({});
  // One `WebImage` serves all later loads.
  if (!_webImage) _webImage = IconImage().GetNode().Add<WebImage>().UseNativeSize(_useNativeSize);
  ShowLoading(true);
  _webImage->Load(path, useCache, {this, [this, cb](const Picture& picture) {
                                     ShowLoading(false);
                                     cb(picture);
                                   }});
}

void IconBase::LoadFromResource(const std::string& atlasPath, const std::string& iconName) {
  Library& resources = Library::BuiltIn();
  // A missing file becomes an empty document, so it ends like a missing name: no picture.
  const Json atlas = resources.Has(atlasPath) ? resources.Document(atlasPath) : Json();
  if (!atlas.Has(iconName)) return SetSprite({});
  SetSprite(Picture::Parse(atlas[iconName], {.library = &resources, .where = atlasPath}));
}

}  // namespace lumora
