/*
 * Holds the timing of the instant-win display's count and pulses, beside the popups whose styles
 * are in the header.
 */
#include "games/slot13/slot13_popups.h"

#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"

namespace lumora {
namespace {

// Used twice, as the length of the count and as the hold of the first pulse, so the amount stays
// swollen while it counts.
constexpr float kCountOnSeconds = 0.58f;
// The multiplied amount counts on as it swells, then pulses back.
constexpr CountingOnInstantWinHUD::Pulse kPulses[] = {
    {.scale = 1.25f, .seconds = 0.15f, .hold = kCountOnSeconds, .countsOn = true},
    {.scale = 1.2f, .seconds = 0.16f, .hold = 0.66f},
    {.scale = 1, .seconds = 0.16f, .hold = 0.16f}};

}  // namespace

LUMORA_COMPONENT(Slot13_FreespinsPopup);
LUMORA_COMPONENT(Slot13_FreeSpinsResultPopup);
LUMORA_COMPONENT(Slot13_InstantWinCoinHUD);

CountingOnInstantWinHUD::Style Slot13_InstantWinCoinHUD::GetStyle() const {
  return {.effect = "bg_numEff", .countOnSeconds = kCountOnSeconds, .pulses = kPulses};
}

}  // namespace lumora
