#pragma once

#include "platform/input/pointer.h"
#include "platform/scene/component.h"

namespace lumora {

class Image;

// Shows an image over the button on its node while that is held down. An image without a picture
// stays hidden.
class PressedLook final : public Component, public PointerPressHandler {
 public:
  void Bind(Binder& b) override;
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override { Release(); }

  Ref<Image> image;

 private:
  void OnActivate() override { Release(); }
  void Release();
};

}  // namespace lumora
