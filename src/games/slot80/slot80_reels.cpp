/*
 * Decides how many reels take part in a spin, stops them in turn, and places them for the
 * template. StartSpinCoroutine freezes the count, and GetCount hands that same number to the stop,
 * even if the free-spin state changes in between. InitSlotInfo has to come first for the state to
 * matter; until then all reels count. The layout tool is separate and works from its own sizes and
 * column numbers.
 */
#include "games/slot80/slot80_reels.h"

#include <cmath>

#include "games/slot80/slot80.h"
#include "platform/templates/binder.h"
#include "slot/engine/model/base_slot_model.h"

namespace lumora {

LUMORA_COMPONENT(Slot80_ReelController);
LUMORA_COMPONENT(Slot80_VerticalSpin);
LUMORA_COMPONENT(Slot80_ReelLayout);

// ---- The controller

int Slot80_ReelController::GetCount() const {
  if (_startedCount > 0 && _slot && _model) return _startedCount;
  return CountByState();
}

// With 18 reels this gives 9 outside free spins. In them, the end flag decides while IsSpinBefore
// holds and the start flag afterwards: either one set gives 9, clear gives 18.
int Slot80_ReelController::CountByState() const {
  const int all = static_cast<int>(m_ReelInfoArray.size());
  if (!_slot || !_model) return all;
  const int half = all / 2;
  if (!_model->isFreeSpin.Get()) return half;
  const bool baseOnly =
      _slot->IsSpinBefore() ? _model->isFreeSpinEnd.Get() : _model->isFreeSpinStart.Get();
  return baseOnly ? half : all;
}

void Slot80_ReelController::InitSlotInfo(BaseSlotModel& model, Slot80& slot) {
  _model = model;
  _slot = slot;
  // Drops the count of an earlier start, so that GetCount follows the state until the next one.
  _startedCount = 0;
}

void Slot80_ReelController::HideFreeReel() { SetFreeReelsActive(false); }
void Slot80_ReelController::ShowFreeReel() { SetFreeReelsActive(true); }

void Slot80_ReelController::SetFreeReelsActive(bool active) {
  for (int i = Slot80::kFreeBoardOffset; i < m_ReelInfoArray.size(); ++i) {
    if (const Ref<Reel>& reel = m_ReelInfoArray[i].reel) reel->GetNode().SetActive(active);
  }
}

int Slot80_ReelController::GetReelStopSeq(int seq) const {
  // In free order, turns 0, 1, 2 and 3 give reels 0, 9, 1 and 10; a turn past the table keeps its
  // own number.
  return _isCountingFree && seq < std::ssize(_spinOrderFree) ? _spinOrderFree[seq] : seq;
}

Routine Slot80_ReelController::StartSpinCoroutine(ReelFlags reelIndexFlag) {
  // Taken from the state, because GetCount would return the previous start's number, and before
  // the base routine runs, so that it sees the new one.
  _startedCount = CountByState();
  co_await Inline(ReelController::StartSpinCoroutine(reelIndexFlag));
}

Routine Slot80_ReelController::StopSpinCoroutine(ReelStop stop) {
  // No reel is told to stop until all have started.
  co_await Until([this] { return m_IsStartAll; });
  m_IsStart = false;
  const int count = GetCount();
  _isCountingFree = count == Slot80::FREE_COLUMN;
  for (int seq = 0; seq < count; ++seq) {
    const int reelIndex = GetReelStopSeq(seq);
    if (!HasReel(stop.reelIndexFlag, seq)) continue;
    Reel& reel = GetReel(reelIndex);
    if (!reel.isSpin()) {
      SetAdditionalDurationTimeOnce(reelIndex, 0);
      GetNode().Send("OnSkip", reelIndex);
      continue;
    }
    const float overTime = co_await Inline(WaitForStopDelay(reelIndex));
    // Cleared before the stop, so that a value above zero at the landing check below can only have
    // been set since.
    SetAdditionalDurationTimeOnce(reelIndex, 0);
    const int nudge = stop.nudgeCountArr ? stop.nudgeCountArr.Get(seq) : 0;
    reel.StopSpin(nudge, stop.nudgeImmediately, m_ForceStop, overTime);
    // Reaching the first reel of the range stops the rest with it: a range of 2 to 4 stops 3 and 4
    // right after 2, by reel number and not by turn.
    if (reelIndex == stop.asyncStartIdx) {
      for (int i = reelIndex + 1; i <= stop.asyncEndIdx && i < count; ++i) {
        GetReel(i).StopSpin(false, 0);
      }
    }
    const bool isLast = seq == count - 1;
    if (!m_ForceStop && (isLast || GetAdditionalDurationTime(reelIndex) > 0)) {
      co_await Inline(WaitForLanding(reelIndex));
    }
  }
  // Outside a stop, GetReelStopSeq gives back the turn unchanged.
  _isCountingFree = false;
}

// ---- The layout tool

void Slot80_ReelLayout::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("columnNormal", columnNormal);
  b.Field("columnFree", columnFree);
  b.Field("reelWidth", reelWidth);
  b.Field("reelHeight", reelHeight);
  b.Field("spaceX", spaceX);
  b.Field("spaceY", spaceY);
  b.Field("gap", gap);
  b.Field("reelController", reelController);
}

Vec2 Slot80_ReelLayout::GridPosition(int i, int columns, int count) const {
  const float w = reelWidth;
  const float h = reelHeight;
  // Rounded up, so that a part-filled row counts; columns must not be zero. With the default
  // sizes, 9 reels in 3 columns span 4.7 each way: reel 0 lies at (-1.6, 1.6) and reel 4 at (0,
  // 0).
  const int rows = (count + columns - 1) / columns;
  const float x = w / 2 - (columns * w + (columns - 1) * spaceX) / 2 + (w + spaceX) * (i % columns);
  const float y = (rows * h + (rows - 1) * spaceY) / 2 - h / 2 - (h + spaceY) * (i / columns);
  return {x, y};
}

void Slot80_ReelLayout::UpdatePositionNormal() {
  if (!reelController) return;
  const int half = TOTAL_REEL_COUNT / 2;
  // Taking off the first column's own x makes the second board's first column land on gap + 2 *
  // reelWidth: 0.44 + 3 + 1.6 = 5.04 of shift, and -1.6 + 5.04 = 3.44.
  const float secondBoardX = gap + 2 * reelWidth - GridPosition(0, columnNormal, half).x;
  for (int i = 0; i < std::min(TOTAL_REEL_COUNT, reelController->m_ReelInfoArray.size()); ++i) {
    const Ref<Reel>& reel = reelController->m_ReelInfoArray[i].reel;
    if (!reel) continue;
    Vec2 at = GridPosition(i % half, columnNormal, half);
    if (i >= half) at.x += secondBoardX;
    reel->GetNode().SetLocalPosition({at.x, at.y, 0});
  }
}

void Slot80_ReelLayout::UpdatePositionFree() {
  if (!reelController) return;
  for (int i = 0; i < std::min(TOTAL_REEL_COUNT, reelController->m_ReelInfoArray.size()); ++i) {
    const Ref<Reel>& reel = reelController->m_ReelInfoArray[i].reel;
    if (!reel) continue;
    // Numbers run across the whole row, so the two boards are not kept side by side: reels 0 to 5
    // fill the top row, and reel 9 lies in the middle row at (0.8, 0).
    const Vec2 at = GridPosition(i, columnFree, TOTAL_REEL_COUNT);
    reel->GetNode().SetLocalPosition({at.x, at.y, 0});
  }
}

}  // namespace lumora
