#pragma once

#include "slot/engine/reels/reel_acc_effect.h"

namespace lumora {

// Anticipation told only at a reel's stop: the next reel that still spins waits longer under the
// rule's effect while the count is exactly one short of the rule's start count. Nothing happens as
// the first reel starts (no `ALWAYS` mode, no sticky symbols counted ahead), and once a rule has
// reached its count no later reel anticipates.
class OneShortReelAccEffect : public ReelAccEffect {
 public:
  using ReelAccEffect::ContainsSymbol;

 protected:
  void OnSpin(int /*reelIndex*/) override {}
  void OnSlowdownEnd(int reelIndex) override;
  void Anticipate(int reelIndex, int infoIndex) override;
};

}  // namespace lumora
