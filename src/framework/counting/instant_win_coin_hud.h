#pragma once

#include "framework/counting/animated_number_count.h"
#include "platform/base/coins.h"
#include "platform/base/geometry.h"

namespace lumora {

// A label that pops up over the reels. The slot machine drives every one in its scene.
class IInstantWinCoinHUD {
 public:
  // Shows the amount, counting up, and hides again by itself.
  virtual void ShowInstantWinCoins(Coins coins, float durationTime) = 0;
  virtual void HideInstantWinCoinsText() = 0;

 protected:
  ~IInstantWinCoinHUD() = default;
};

// The steps that instant-win displays share. Their counter is on their own node or on one above it.
class InstantWinDisplay : public Component, public IInstantWinCoinHUD {
 protected:
  void StartCounter(AnimatedNumber& counter, Coins coins);
  void HideCounter(AnimatedNumber& counter);
  // Grows from `from` to `to` with an overshoot; by default from 0.3 of the plain size.
  void PopIn(Vec3 from, Vec3 to);
  Routine PopInThenHide(float secondsShown);
  Routine PopInThenHide(float secondsShown, Vec3 from, Vec3 to);
};

class InstantWinCoinHUD : public InstantWinDisplay {
 public:
  float delayTime = 1;  // How long it stays after the count.
  Ref<AnimatedNumberCount> m_InstantWinCoinsText;

  void ShowInstantWinCoins(Coins coins, float durationTime) override;
  void HideInstantWinCoinsText() override;

  void Bind(Binder& b) override;

 protected:
  void OnCreate() override;
};

}  // namespace lumora
