/*
 * Filters the engine's reel anticipation: a flag raised around the base landing handler lets
 * Anticipate tell a call made from within it from other calls.
 */
#include "games/slot37/slot37_reel_acc_effect.h"

#include "games/slot37/slot37.h"
#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(Slot37_ReelAccEffect);

void Slot37_ReelAccEffect::OnSlowdownEnd(int reelIndex) {
  m_isLanding = true;
  ReelAccEffect::OnSlowdownEnd(reelIndex);
  m_isLanding = false;
}

void Slot37_ReelAccEffect::Anticipate(int reelIndex, int infoIndex) {
  if (accType == ReelAccType::GENERAL) {
    if (m_isLanding && reelIndex < kFirstReelAfterLanding) return;
    // Until SetMachine has run, this check is skipped.
    if (m_machine && m_machine->GetWildCountInColumn(reelIndex) > kMostClovers) return;
  }
  ReelAccEffect::Anticipate(reelIndex, infoIndex);
}

}  // namespace lumora
