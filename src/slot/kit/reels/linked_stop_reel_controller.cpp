#include "slot/kit/reels/linked_stop_reel_controller.h"

#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(LinkedStopReelController);

void LinkedStopReelController::Bind(Binder& b) {
  IndivReelController::Bind(b);
  b.Field("linkedStops", linkedStops);
}

int LinkedStopReelController::StopPositionOf(int reelIndex) const {
  for (int seq = 0; seq < GetCount(); ++seq) {
    if (GetReelStopSeq(seq) == reelIndex) return seq;
  }
  return reelIndex;
}

Routine LinkedStopReelController::StopReel(int reelIndex, ReelStop stop) {
  const float overTime = co_await Inline(WaitForStopDelay(reelIndex));
  SetAdditionalDurationTimeOnce(reelIndex, 0);
  const int nudge = stop.nudgeCountArr ? stop.nudgeCountArr.Get(reelIndex, 0) : 0;
  GetReel(reelIndex).StopSpin(nudge, stop.nudgeImmediately, m_ForceStop, overTime);
  const int seq = StopPositionOf(reelIndex);
  for (int next = seq + 1; next <= seq + linkedStops && next < GetCount(); ++next) {
    const int linked = GetReelStopSeq(next);
    if (linked < reelIndex) break;
    GetReel(linked).StopSpin(/*forceStop=*/false, /*overTime=*/0);
  }
  if (!m_ForceStop) co_await Inline(WaitForLanding(reelIndex));
}

}  // namespace lumora
