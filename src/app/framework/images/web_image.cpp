/*
 * Loads a picture through `MyLoad` and puts it on the node's `Image`. A new load first detaches
 * the previous one, and both immediate and later results end in `OnLoadEnded`, which shows the
 * picture and then calls the callback.
 */
#include "app/framework/images/web_image.h"

#include "platform/templates/binder.h"
#include "platform/ui/image.h"

namespace lumora {

LUMORA_COMPONENT(WebImage);

void WebImage::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_useNativeSize", _useNativeSize);
  b.Field("loadDelay", loadDelay);
}

void WebImage::Load(const std::string& url, Callback<const Picture&> callback) {
  Load(url, true, std::move(callback));
}

void WebImage::Load(const std::string& url, bool useCache, Callback<const Picture&> callback) {
  Cancel();
  _cb = std::move(callback);
  // The local copy keeps the request alive while `OnLoadEnded` clears `_imageReq`. No callback is
  // passed in, because the request may finish inside `Get`; the check below handles that case.
  const auto request = _imageReq = MyLoad::Get(*this, url, {}, useCache);
  if (request->IsDone()) {
    OnLoadEnded(*request);
  } else {
    request->OnComplete({this, &WebImage::OnLoadEnded});
  }
}

void WebImage::OnLoadEnded(const MyLoad::WaitForLoad& request) {
  const Picture picture = request.IsSuccess() ? request.Texture() : Picture();
  if (picture) {
    SetSprite(picture);
    _imageReq = nullptr;
  }
  _cb.CallOnce(picture);
}

void WebImage::Cancel() {
  // Only the notice is dropped; the download itself goes on and can still fill the memory and the
  // disk cache.
  if (_imageReq && !_imageReq->IsDone()) _imageReq->DeleteCallback();
}

WebImage& WebImage::UseNativeSize(bool use) {
  _useNativeSize = use;
  return *this;
}

Ref<Image> WebImage::Image() const { return GetNode().Get<lumora::Image>(); }

Picture WebImage::sprite() const {
  const auto image = Image();
  return image ? image->GetPicture() : Picture();
}

void WebImage::SetSprite(Picture picture) {
  const auto image = Image();
  if (!image) return;
  const bool isPresent = static_cast<bool>(picture);
  image->SetPicture(std::move(picture));
  image->SetEnabled(isPresent);
  // The native size comes from the picture, so it is applied after the picture is set.
  if (isPresent && _useNativeSize) image->SetNativeSize();
}

}  // namespace lumora
