/*
 * Turns the count of a spin's symbols into the tier to light, and clears the count as a spin
 * starts.
 */
#include "slot/kit/displays/jackpot_count_hud.h"

#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(JackpotCountHUD);
LUMORA_COMPONENT(JackpotCountTrigger);

int JackpotCountHUD::TierOf(int count) const {
  // With four counters and a least count of 5, a count of 5 gives 3, 8 gives 0, and 9 gives -1,
  // which is none.
  const int tier = static_cast<int>(m_JackpotAncArray.size()) - 1 - (count - leastJackpotCount);
  return tier >= 0 ? tier : kNoTier;
}

void JackpotCountHUD::AppearJackpotSymbol() {
  if (m_JackpotCount >= leastJackpotCount) SetJackpotState(TierOf(m_JackpotCount));
}

void JackpotCountHUD::OnSpinStart() {
  m_JackpotCount = 0;
  JackpotHUD::OnSpinStart();
}

void JackpotCountTrigger::Bind(Binder& b) {
  SymbolStateSender::Bind(b);
  b.Field("jackpotCount", jackpotCount);
}

}  // namespace lumora
