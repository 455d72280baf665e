#include "games/slot29/slot29_displays.h"

#include "platform/templates/binder.h"

namespace lumora {
namespace {

constexpr float kFallPixels = 180;
constexpr float kHidesAfterDrop = 1.5f;

}  // namespace

LUMORA_COMPONENT(Slot29_InstantWinCoinHUD);

// It falls further, and hides sooner.
DroppingInstantWinHUD::Style Slot29_InstantWinCoinHUD::GetStyle() const {
  Style style;
  style.fall.to = -kFallPixels;
  style.hidesAfter = kHidesAfterDrop;
  return style;
}

}  // namespace lumora
