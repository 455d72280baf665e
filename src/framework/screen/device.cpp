/*
 * Judges by shape alone: 2048 by 1536 gives 1.33, so a pad.
 */
#include "framework/screen/device.h"

#include "platform/scene/screen.h"

namespace lumora::Device {

bool IsPad() {
  constexpr float kWidestPadAspect = 1.7f;
  return Screen::Size().x / Screen::Size().y <= kWidestPadAspect;
}

}  // namespace lumora::Device
