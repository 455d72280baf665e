/*
 * Places a symbol at its distance along the y axis, with x and z held at zero.
 */
#include "features/bonus/lucky_bonus/lucky_bonus_v_reel.h"

#include "platform/templates/binder.h"
#include "slot/engine/symbols/symbol.h"

namespace lumora {

LUMORA_COMPONENT(LuckyBonusVReel);

void LuckyBonusVReel::SetPos(Symbol& symbol, float dist) {
  symbol.GetNode().SetLocalPosition({0, dist, 0});
}

}  // namespace lumora
