#pragma once

#include "platform/scene/component.h"

namespace lumora {

class Image;

// A light in the daily bonus's art, for its animations to switch.
class DailyBonusContent final : public Component {
 public:
  void Bind(Binder& b) override;

  void TurnOnLight();
  void TurnOffLight();

 private:
  Ref<Image> _image;
  float _uvX = 0;  // How far the picture is slid sideways, in fractions of its width.
};

}  // namespace lumora
