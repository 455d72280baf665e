#pragma once

#include <optional>

#include "framework/counting/instant_win_coin_hud.h"
#include "platform/base/geometry.h"
#include "platform/tweens/ease.h"

namespace lumora {

// An instant win that pops in, rests, and then hops and drops away while it shrinks. It hides
// `delayTime` after the drop begins, or `hidesAfterDrop` where that is set.
class DroppingInstantWinHUD : public InstantWinCoinHUD {
 public:
  void Bind(Binder& b) override;

  // Rests for the count and `delayTime`.
  void ShowInstantWinCoins(Coins coins, float durationTime) override;

  float hopPixels = 20;       // How far above its place it hops first.
  float fallPixels = 80;      // How far below its place it drops.
  float hidesAfterDrop = -1;  // Seconds from the drop's start; below 0, `delayTime`.

 protected:
  // Both times are from now. An amount that is not counted does not pop in either.
  void ShowAndDrop(Coins coins, float countFor, float dropAfter);
  void PopIn();
  // Ends its tweens, and puts it back as the template has it.
  void ResetTextTransform();
  // After `after` seconds it shrinks with `shrink` as it drops, and hides `hidesAfter` seconds
  // later (by default as the values say).
  Routine Drop(float after, Ease shrink = Ease::OutSine, std::optional<float> hidesAfter = {});

  void OnCreate() override;

  // Its place and scale as the template has them; none before it was first on the screen.
  struct Rest {
    Vec3 position;
    Vec3 scale;
  };
  const std::optional<Rest>& rest() const { return m_rest; }

 private:
  std::optional<Rest> m_rest;
};

}  // namespace lumora
