#pragma once

#include "slot/engine/reels/reel_acc_effect.h"

namespace lumora {

// Anticipation that counts at most one symbol of each reel, and follows one list of paylines for
// all of its rules.
class Slot6_ReelAccEffect final : public ReelAccEffect {
 private:
  void OnSkip(int /*reelIndex*/) override {}
  void ResetCounts() override;
  int CountReel(int infoIndex, int reelIndex) override;

  // What the landed reel adds under a rule.
  int GetCount(const Rule& info, int column);
  int WildCount(const Rule& info, const Reel& reel) const;
  // Takes up the lines that begin with the symbol, or drops those that do not go on with it. Tells
  // whether the symbol lies on one that is followed.
  bool FollowPaylines(int symbolID, int column);

  std::vector<int> m_PaylineIndexList;
};

}  // namespace lumora
