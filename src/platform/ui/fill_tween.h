#pragma once

#include "platform/tweens/tweens.h"
#include "platform/ui/image.h"

namespace lumora {

// Moves the fill amount of an image.
inline Tween FillTo(Image& image, float amount, float seconds) {
  return TweenValue<float>(
      image, [&image] { return image.FillAmount(); },
      [&image](float value) { image.SetFillAmount(value); }, amount, seconds);
}

}  // namespace lumora
