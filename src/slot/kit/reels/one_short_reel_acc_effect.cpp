#include "slot/kit/reels/one_short_reel_acc_effect.h"

#include <algorithm>

#include "platform/templates/binder.h"
#include "slot/engine/reels/reel_controller.h"

namespace lumora {

LUMORA_COMPONENT(OneShortReelAccEffect);

void OneShortReelAccEffect::OnSlowdownEnd(int reelIndex) {
  if (!m_SlotModel) return;
  HideEffect(reelIndex);
  if (m_ReelController->GetReel(reelIndex).spin()->isForceStop()) return;

  int next = reelIndex + 1;
  while (next < m_ReelController->GetCount() && !m_ReelController->GetReel(next).isSpin()) ++next;
  if (next == m_ReelController->GetCount()) return;

  for (int rule = 0; rule < Rules().size(); ++rule) {
    if (IsBlocked(rule)) continue;
    const int total = CountReel(rule, reelIndex);
    m_EffectInfoList[rule].totalCount = total;
    if (!Rules()[rule].EnablesColumn(next)) continue;
    if (total >= Rules()[rule].accStartCount) return;
    if (IsOneShort(rule)) return Anticipate(next, rule);
  }
}

// The effect shows also while the stop is forced, but the delay is left out then: every reel has
// been told to stop already, so it would only hold the reel back in the next spin.
void OneShortReelAccEffect::Anticipate(int reelIndex, int infoIndex) {
  if (!m_ReelController->IsForceStop()) {
    m_ReelController->SetAdditionalDurationTimeOnce(reelIndex, Rules()[infoIndex].delayTime);
  }
  PlaceEffect(reelIndex, infoIndex);
}

}  // namespace lumora
