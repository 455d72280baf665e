#pragma once

#include "slot/kit/board/symbol_relay.h"
#include "slot/kit/displays/jackpot_hud.h"
#include "slot/kit/picks/jackpot_pick_board.h"

namespace lumora {

// GRAND and MEGA take turns with MAJOR and MINOR; a won jackpot holds its pair until the next spin.
class Slot14_JackpotHUD final : public JackpotHUD {
 public:
  Slot14_JackpotHUD() { m_TierGroups = {0, 0, 1, 1}; }
};

// The match-three board behind the fortune box's door. Its intro shows with the items, a moment
// after it starts, and the items shine now and then while they wait.
class Slot14_Minigame final : public JackpotPickBoard {
 public:
  static constexpr int kShineEveryFrames = 130;

  Slot14_Minigame() {
    itemsAfter = 0.1f;
    introShowsWithItems = true;
    settleSeconds = 0.5f;
    pairName = "loop";
    shineEveryFrames = kShineEveryFrames;
  }
};

// On the pouch symbol: its landings reach the machine, which leaves a pouch there.
class Slot14_BonusSymbolTrigger final : public SymbolStateRelay {};

}  // namespace lumora
