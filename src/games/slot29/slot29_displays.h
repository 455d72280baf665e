#pragma once

#include "slot/kit/displays/multiplier_instant_win_hud.h"

namespace lumora {

// The spin's win over the reels. Each multiplier makes it pop, the more the larger the
// multiplier, under a burst; then it hops and drops away, further than most.
class Slot29_InstantWinCoinHUD final : public MultiplierInstantWinHUD {
 protected:
  Style GetStyle() const override;
};

}  // namespace lumora
