#pragma once

#include "slot/kit/displays/dropping_instant_win_hud.h"

namespace lumora {

class Skeleton;

// An instant win that a win told multiplier by multiplier counts on: each multiplier makes it
// swell, the more the larger the multiplier, under an effect; then it hops and drops away like a
// plain win. The style's drop serves both.
class MultiplierInstantWinHUD : public DroppingInstantWinHUD {
 public:
  void Bind(Binder& b) override;

  void ShowInstantWinCoins(Coins coins, float durationTime) override;
  void ShowInstantMultiflyCoins(Coins coins, int multi, float durationTime);
  void HideInstantWinCoinsText() override;

  // How far a multiplier makes it swell: more for 3, 4 and 5.
  static float PopScaleOf(int multi);

 private:
  Routine ShowEffect();

  Ref<Skeleton> m_MultiflyEffect;
};

}  // namespace lumora
