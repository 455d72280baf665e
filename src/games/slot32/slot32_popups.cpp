/*
 * Registers the game's three popups as components and supplies the pulse timings that the base
 * display of the spin's win follows.
 */
#include "games/slot32/slot32_popups.h"

#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

constexpr float kSwell = 1.2f;
constexpr float kSwellSeconds = 0.16f;
constexpr float kCountOnSeconds = 0.48f;
// Longer than the 0.48 s count by 0.37 s, so if the count starts with this hold, the final amount
// stands swollen for a moment.
constexpr float kCountOnHold = 0.85f;
// It swells, counts on to the multiplied amount, and settles back.
constexpr CountingOnInstantWinHUD::Pulse kPulses[] = {
    {.scale = kSwell, .seconds = kSwellSeconds, .hold = kSwellSeconds},
    {.scale = kSwell, .hold = kCountOnHold, .countsOn = true},
    {.scale = 1, .seconds = kSwellSeconds, .hold = kSwellSeconds}};

}  // namespace

LUMORA_COMPONENT(Slot32_FreespinsPopup);
LUMORA_COMPONENT(Slot32_FreeSpinsResultPopup);
LUMORA_COMPONENT(Slot32_InstantWinCoinHUD);

CountingOnInstantWinHUD::Style Slot32_InstantWinCoinHUD::GetStyle() const {
  return {.effect = "win", .countOnSeconds = kCountOnSeconds, .pulses = kPulses};
}

}  // namespace lumora
