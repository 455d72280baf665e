#pragma once

#include "slot/kit/displays/dropping_instant_win_hud.h"

namespace lumora {

class Skeleton;

// The spin's win over the reels. Each multiplier makes it pop, the more the larger the
// multiplier, under a burst; then it hops and drops away like a plain win.
class Slot29_InstantWinCoinHUD final : public DroppingInstantWinHUD {
 public:
  void Bind(Binder& b) override;

  void ShowInstantWinCoins(Coins coins, float durationTime) override;
  void ShowInstantMultiflyCoins(Coins coins, int multi, float durationTime);
  void HideInstantWinCoinsText() override;

  // How far a multiplier makes it grow: more for 3, 4 and 5.
  static float PopScaleOf(int multi);

 protected:
  Style GetStyle() const override;

 private:
  Routine ShowEffect();

  Ref<Skeleton> m_MultiflyEffect;
};

}  // namespace lumora
