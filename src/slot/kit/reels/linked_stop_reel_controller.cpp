/*
 * Stops reels in the template's order, where each reel's own stop also stops up to `linkedStops`
 * reels after it. The marks in `m_takenAlong` let a later turn see that its reel was already
 * stopped, and they matter only with `skipTakenAlong`.
 */
#include "slot/kit/reels/linked_stop_reel_controller.h"

#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(LinkedStopReelController);

void LinkedStopReelController::Bind(Binder& b) {
  IndivReelController::Bind(b);
  b.Field("linkedStops", linkedStops);
  b.Field("skipTakenAlong", skipTakenAlong);
}

int LinkedStopReelController::StopPositionOf(int reelIndex) const {
  for (int seq = 0; seq < GetCount(); ++seq) {
    if (GetReelStopSeq(seq) == reelIndex) return seq;
  }
  return reelIndex;
}

Routine LinkedStopReelController::StopSpinCoroutine(ReelStop stop) {
  // Cleared before the base routine runs the stops, or marks of the previous spin would make reels
  // skip their turn.
  m_takenAlong.assign(GetCount(), false);
  co_await Inline(IndivReelController::StopSpinCoroutine(std::move(stop)));
}

Routine LinkedStopReelController::StopReel(int reelIndex, ReelStop stop) {
  if (skipTakenAlong && reelIndex < std::ssize(m_takenAlong) && m_takenAlong[reelIndex]) {
    SetAdditionalDurationTimeOnce(reelIndex, 0);
    if (GetStyle().reportSkippedReels) GetNode().Send("OnSkip", reelIndex);
    co_return;
  }
  const float overTime = co_await Inline(WaitForStopDelay(reelIndex));
  SetAdditionalDurationTimeOnce(reelIndex, 0);
  const int nudge = stop.nudgeCountArr ? stop.nudgeCountArr.Get(reelIndex, 0) : 0;
  GetReel(reelIndex).StopSpin(nudge, stop.nudgeImmediately, m_ForceStop, overTime);
  const int seq = StopPositionOf(reelIndex);
  for (int next = seq + 1; next <= seq + linkedStops && next < GetCount(); ++next) {
    const int linked = GetReelStopSeq(next);
    // With the order 0, 5, 10, 1, 6, 11 and two linked stops, reel 0 takes along 5 and 10, while
    // reel 5 takes 10 and ends at 1, the top of the next column.
    if (linked < reelIndex) break;
    GetReel(linked).StopSpin(/*forceStop=*/false, /*overTime=*/0);
    if (!skipTakenAlong) continue;
    if (linked < std::ssize(m_takenAlong)) m_takenAlong[linked] = true;
    SetAdditionalDurationTimeOnce(linked, 0);
  }
  // A forced stop does not wait for the landing, so the order moves on at once.
  if (!m_ForceStop) co_await Inline(WaitForLanding(reelIndex));
}

}  // namespace lumora
