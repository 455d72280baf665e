#pragma once

#include <optional>

#include "framework/counting/instant_win_coin_hud.h"
#include "platform/base/geometry.h"

namespace lumora {

// An instant win that pops in, rests, and then hops and drops away while it shrinks. It hides
// `delayTime` after the drop begins.
class DroppingInstantWinHUD : public InstantWinCoinHUD {
 public:
  // Rests for the count and `delayTime`.
  void ShowInstantWinCoins(Coins coins, float durationTime) override;

 protected:
  // Both times are from now. An amount that is not counted does not pop in either.
  void ShowAndDrop(Coins coins, float countFor, float dropAfter);
  void PopIn();
  // Ends its tweens, and puts it back as the template has it.
  void ResetTextTransform();

  void OnCreate() override;

 private:
  struct Rest {
    Vec3 position;
    Vec3 scale;
  };

  Routine Drop(float after);

  std::optional<Rest> m_rest;
};

}  // namespace lumora
