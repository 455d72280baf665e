#pragma once

#include <memory>
#include <string>

#include "app/framework/images/my_load.h"
#include "platform/scene/component.h"

namespace lumora {

class Image;

// Shows a picture from the network on the `Image` of its node.
class WebImage final : public Component {
 public:
  void Bind(Binder& b) override;

  // Takes the place of a load that is still running. `callback` gets the picture, or none when
  // there is none; what is shown then stays.
  void Load(const std::string& url, Callback<const Picture&> callback = {});
  void Load(const std::string& url, bool useCache, Callback<const Picture&> callback);
  void Cancel();
  // 1 after a failure, and otherwise 0: a download reports nothing, and a success is forgotten.
  float GetProgress() const { return _imageReq ? _imageReq->Progress() : 0; }

  WebImage& UseNativeSize(bool use);
  Ref<lumora::Image> Image() const;
  Picture sprite() const;
  // The image is enabled exactly while it has a picture.
  void SetSprite(Picture picture);

  float loadDelay = 0;

 private:
  void OnLoadEnded(const MyLoad::WaitForLoad& request);

  bool _useNativeSize = false;
  Callback<const Picture&> _cb;
  std::shared_ptr<MyLoad::WaitForLoad> _imageReq;
};

}  // namespace lumora
