#pragma once

#include "platform/animation/skeleton.h"
#include "slot/kit/board/symbol_relay.h"
#include "slot/kit/displays/gauge.h"
#include "slot/kit/displays/jackpot_hud.h"
#include "slot/kit/picks/jackpot_pick_board.h"

namespace lumora {

// GRAND and MEGA take turns with MAJOR and MINOR; a won jackpot holds its pair until the next
// spin. The GRAND amount sizes the type of all four: larger for a small GRAND, smaller for a
// huge one.
class Slot22_JackpotHUD final : public JackpotHUD {
 public:
  static constexpr float kTurnSeconds = 7.5f;
  static constexpr float kFadeSeconds = 0.3f;

  Slot22_JackpotHUD();
};

// The kettle: one of thirty fill steps for the server's gauge, a sparkle over it now and then
// while it holds anything, and a burst as each coin drops in.
class Slot22_JackpotPot final : public Component {
 public:
  static constexpr GaugeScale kPotScale{.full = 22000, .bands = 30, .last = 30};
  static constexpr int kSparkleEveryFrames = 400;

  void Bind(Binder& b) override;

  // The step of the gauge the player entered with.
  void InitPot(int64_t gauge);
  // The step of `gauge`; 0 empties the kettle. `showEX` bursts, more for a fuller kettle.
  void UpdatePot(int64_t gauge, bool showEX);
  static int GetGuageStep(int64_t gauge) { return kPotScale.StepOf(gauge); }
  int currentStep() const { return m_CurrentStep; }

 protected:
  void OnCreate() override;

 private:
  void SetStep(int step);
  Routine SparkleSeq();

  Ref<Skeleton> m_SkelPot;
  Ref<Skeleton> m_SkelPotEX;  // "win" over a kettle that holds anything.
  Ref<Skeleton> m_SkelWinEX;  // "win1" to "win3" as a coin drops in.
  GaugeSteps m_steps;
  int m_CurrentStep = -1;
};

// The match-three board. Its covers grow in one by one as the intro plays, they glint now and then
// while they wait, and at the end the tiers that did not match turn grey.
class Slot22_JackpotMinigame final : public JackpotPickBoard {
 public:
  static constexpr int kGlintEveryFrames = 180;

  Slot22_JackpotMinigame();

 protected:
  Routine StartSeq(int jackpotType) override;
};

// On the bonus symbol: its landings reach the machine, which sends a coin from it to the kettle.
class Slot22_BonusSymbolTrigger final : public SymbolStateRelay {};

}  // namespace lumora
