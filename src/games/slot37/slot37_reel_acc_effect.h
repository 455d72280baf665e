#pragma once

#include "slot/engine/reels/reel_acc_effect.h"

namespace lumora {

class Slot37;

// The engine's anticipation, but when counting: a reel whose column takes more than two clovers
// of this spin is never anticipated, and a landing reel starts none on the first two reels.
class Slot37_ReelAccEffect final : public ReelAccEffect {
 public:
  static constexpr int kMostClovers = 2;
  static constexpr int kFirstReelAfterLanding = 2;

  void SetMachine(Slot37& machine) { m_machine = &machine; }

 protected:
  void OnSlowdownEnd(int reelIndex) override;
  void Anticipate(int reelIndex, int infoIndex) override;

 private:
  Slot37* m_machine = nullptr;  // Given by the machine, on whose node this sits.
  bool m_isLanding = false;
};

}  // namespace lumora
