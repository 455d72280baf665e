#pragma once

#include <span>
#include <string_view>

#include "framework/counting/instant_win_coin_hud.h"
#include "platform/base/geometry.h"

namespace lumora {

class Skeleton;

// An instant win that pops in with the spin's win and, when the win is multiplied, counts on to
// the multiplied amount under a burst of coins while it pulses. It keeps to its own time, whatever
// it is given.
class CountingOnInstantWinHUD : public InstantWinCoinHUD {
 public:
  // A change of scale, the seconds to it, and the wait after it; the count on to the multiplied
  // amount begins with the pulse that says so.
  struct Pulse {
    float scale = 1;
    float seconds = 0;
    float hold = 0;
    bool countsOn = false;
  };
  struct Style {
    std::string_view effect;  // The burst's animation.
    float countOnSeconds = 0;
    std::span<const Pulse> pulses;
  };

  void Bind(Binder& b) override;

  // How long the first amount shows, counting for a second less.
  float DURATION = 2;

  void ShowInstantWinCoins(Coins coins, float durationTime) override;
  void ShowMultipleInstantWinCoins(Coins coins, Coins multipleCoins);

 protected:
  virtual Style GetStyle() const = 0;
  void OnCreate() override;

 private:
  Routine CountOnToMultiple(Coins multipleCoins);

  Ref<Skeleton> m_SkelCoinEffect;
  Vec3 m_Scale{1, 1, 1};
  Vec3 m_ToScale{1, 1, 1};  // It pops in from 0.3 of its own scale.
};

}  // namespace lumora
