#pragma once

#include "app/framework/counters/animated_number_count_image.h"
#include "framework/counting/instant_win_coin_hud.h"

namespace lumora {

// An instant-win display in picture digits. It keeps its own times, whatever the caller asks for.
class InstantWinCoinHUDImage : public InstantWinDisplay {
 public:
  float m_HideDelay = 2;
  Ref<AnimatedNumberCountImage> m_InstantWinCoinsText;

  void ShowInstantWinCoins(Coins coins, float durationTime) override;
  void HideInstantWinCoinsText() override;

  void Bind(Binder& b) override;

 protected:
  virtual Routine ShowAnimation() { return PopInThenHide(m_HideDelay); }
  void OnDestroy() override;
};

}  // namespace lumora
