/*
 * Starts the chosen reels one after another, stops them in the order that `GetReelStopSeq` gives,
 * and passes their spin events on with the reel's index. Starting and stopping are separate
 * coroutines tied by shared flags: stopping waits for `m_IsStartAll`, and `m_ForceStop` cuts short
 * the delays of both. `Init` has to run first, since it connects the spins' events to the node's
 * messages and the controller's own events. A reel's extra stop delay may be changed while it is
 * being waited out, and is cleared once used.
 */
#include "slot/engine/reels/reel_controller.h"

#include <algorithm>

#include "platform/scene/clock.h"
#include "platform/templates/binder.h"

namespace lumora {

void ReelInfo::Bind(Binder& b) {
  b.Field("startDelay", startDelay);
  b.Field("stopDelay", stopDelay);
  b.Field("reel", reel);
  b.Field("additionalStopDelayTime", additionalStopDelayTime);
}

// Ties one event of a spin to the node message and the controller event that repeat it. `from` is
// a pointer to member, so the same entry serves every reel.
struct ReelController::Relay {
  BoundEvent<> BaseReelSpin::* from;
  const char* message;
  ReelEvent* to;
};

LUMORA_COMPONENT(ReelController);

void ReelController::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("adjustStopDelay", adjustStopDelay);
  b.Field("m_ReelInfoArray", m_ReelInfoArray);
  b.Field("delaySpinStop", delaySpinStop);
}

std::vector<ReelController::Relay> ReelController::Relays() {
  return {{&BaseReelSpin::onIdle, "OnIdle", &onIdle},
          {&BaseReelSpin::onReady, "OnReady", &onReady},
          {&BaseReelSpin::onSpin, "OnSpin", &onSpin},
          {&BaseReelSpin::onSlowdownStart, "OnSlowdownStart", &onSlowdownStart},
          {&BaseReelSpin::onSlowdownEnd, "OnSlowdownEnd", &onSlowdownEnd},
          {&BaseReelSpin::onEnd, "OnEnd", &onEnd},
          {&BaseReelSpin::onNudgeStart, "OnNudgeStart", &onNudgeStart},
          {&BaseReelSpin::onNudgeEnd, "OnNudgeEnd", &onNudgeEnd}};
}

void ReelController::Init() {
  // Covers the whole table rather than `GetCount()`, so a reel beyond a smaller count is connected
  // too. Unsubscribing before each subscription keeps a second `Init` from relaying an event
  // twice.
  for (int i = 0; i < m_ReelInfoArray.size(); ++i) {
    GetReel(i).Init(i);
    BaseReelSpin& spin = *GetReel(i).spin();
    for (const Relay& relay : Relays()) {
      (spin.*relay.from).Unsubscribe(this);
      (spin.*relay.from).Subscribe(this, [this, relay, i] {
        GetNode().Send(relay.message, i);
        relay.to->Raise(i, GetReel(i));
      });
    }
    // Added after the relay loop, because that loop unsubscribes this same owner from `onEnd`.
    spin.onEnd.Subscribe(this, [this, i] { ReleaseNudgesAfter(i); });
  }
  GetNode().Send("OnReelControllerInit");
}

// In a designed order or a forced stop, a reel can end after the last one of the table.
void ReelController::ReleaseNudgesAfter(int reelIndex) {
  const int last = GetCount() - 1;
  // More than one reel can pass in a spin. If three reels stop in the order 2, 1, 0, the ends of
  // reel 2 (last in the table) and reel 0 (last in the order) both do; in a forced stop every end
  // does.
  const bool mayBeLast = reelIndex == last || reelIndex == GetReelStopSeq(last) || m_ForceStop;
  if (m_AutoStartNudge && mayBeLast) StartNudge();
}

void ReelController::StartNudge() {
  for (const Ref<Reel>& reel : Reels()) reel->StartNudge();
}

// The relays capture this controller, so they must not outlive it. `Clear` empties the spins'
// events for other listeners as well.
void ReelController::OnDestroy() {
  for (const ReelInfo& info : m_ReelInfoArray) {
    if (!info.reel || !info.reel->spin()) continue;
    for (const Relay& relay : Relays()) (*info.reel->spin().*relay.from).Clear();
  }
}

void ReelController::UseSymbolPools(SymbolPools& pools) {
  for (const ReelInfo& info : m_ReelInfoArray) info.reel->UseSymbolPools(pools);
}

std::vector<Ref<Reel>> ReelController::Reels() const {
  std::vector<Ref<Reel>> reels;
  for (int i = 0; i < GetCount(); ++i) reels.push_back(GetReel(i));
  return reels;
}

Ref<Symbol> ReelController::FindSymbol(SymbolCoord cell, bool includeSticky) const {
  // Only the column is checked here; the row goes to the reel as given.
  if (!m_ReelInfoArray.Has(cell.col)) return nullptr;
  return GetReel(cell.col).FindSymbol(cell.row, includeSticky);
}

ReelFlags ReelController::GetAllIndexFlag() const {
  ReelFlags flags = kNoReels;
  for (int i = 0; i < GetCount(); ++i) flags |= FlagOfReel(i);
  return flags;
}

std::vector<int> ReelController::GetAllReelsIndexArray() const {
  std::vector<int> indexes;
  for (int i = 0; i < GetCount(); ++i) indexes.push_back(i);
  return indexes;
}

ReelFlags ReelController::ConvertIndexFlag(const std::vector<int>& reelIndexArr) {
  ReelFlags flags = kNoReels;
  for (const int index : reelIndexArr) flags |= FlagOfReel(index);
  return flags;
}

void ReelController::StartSpin(ReelFlags reelIndexFlag) {
  if (IsSpin()) return;
  // Both flags are reset before the routine starts. A force flag left from the last spin would
  // skip the start delays and make `StopSpin` return at once.
  m_AutoStartNudge = false;
  m_ForceStop = false;
  StartRoutine(StartSpinCoroutine(reelIndexFlag));
}

void ReelController::StopSpin(const ReelStop& stop) {
  // A normal stop can still be followed by a forced one, which also ends the delays of the routine
  // already running. After a forced stop, further calls do nothing until the next spin.
  if (!IsSpin() || m_ForceStop) return;
  // Nudges that are not immediate are held back until `ReleaseNudgesAfter` lets them go.
  if (stop.nudgeCountArr && !stop.nudgeImmediately) m_AutoStartNudge = true;
  m_ForceStop = stop.forceStop;
  StartRoutine(StopEveryReel(stop));
}

// The order of the stops is the controller's to shape. A reel that it left out, such as one that a
// smaller count no longer names, would turn for ever; it stops once the order has run.
Routine ReelController::StopEveryReel(ReelStop stop) {
  co_await Inline(StopSpinCoroutine(stop));
  for (int i = 0; i < m_ReelInfoArray.size(); ++i) {
    const Ref<Reel>& reel = m_ReelInfoArray[i].reel;
    if (HasReel(stop.reelIndexFlag, i) && reel && reel->AwaitsStop()) {
      reel->StopSpin(m_ForceStop, 0);
    }
  }
}

bool ReelController::IsSpin() const {
  // `m_IsStart` covers the start delays, when no reel may be turning yet. It falls only when a
  // stop gets past its wait for the start.
  return m_IsStart || std::ranges::any_of(m_ReelInfoArray,
                                          [](const ReelInfo& info) { return info.reel->isSpin(); });
}

Routine ReelController::StartSpinCoroutine(ReelFlags reelIndexFlag) {
  m_IsStartAll = false;
  m_IsStart = true;
  // Each reel's delay begins after the reel before it has started, so delays add up: with 0.2 for
  // each of three reels, the third starts after about 0.6. A reel that is not chosen adds nothing.
  for (int i = 0; i < GetCount(); ++i) {
    if (HasReel(reelIndexFlag, i)) co_await Inline(StartReel(i));
  }
  m_IsStartAll = true;
}

Routine ReelController::StartReel(int reelIndex) {
  // A forced stop ends the delay but the reel still starts, so `m_IsStartAll` is reached and the
  // stop can go on.
  for (float waited = 0; waited < GetReelStartDelay(reelIndex) && !m_ForceStop;) {
    waited += Clock::SmoothDelta();
    co_await NextFrame();
  }
  GetReel(reelIndex).StartSpin();
}

Routine ReelController::StopSpinCoroutine(ReelStop stop) {
  // Without this wait, a reel still in its start delay would read as not spinning and be passed
  // over below.
  co_await Until([this] { return m_IsStartAll; });
  m_IsStart = false;
  for (int seq = 0; seq < GetCount(); ++seq) {
    const int reelIndex = GetReelStopSeq(seq);
    if (!HasReel(stop.reelIndexFlag, reelIndex)) continue;
    if (GetReel(reelIndex).isSpin()) {
      co_await Inline(StopReel(reelIndex, stop));
    } else {
      // The reel's turn is skipped, so its extra delay is cleared here, or it would lengthen the
      // stop of a later spin.
      SetAdditionalDurationTimeOnce(reelIndex, 0);
      if (GetStyle().reportSkippedReels) GetNode().Send("OnSkip", reelIndex);
    }
  }
}

Routine ReelController::StopReel(int reelIndex, ReelStop stop) {
  const float overTime = co_await Inline(WaitForStopDelay(reelIndex));
  // Cleared only after the wait, which reads the extra time on every frame.
  SetAdditionalDurationTimeOnce(reelIndex, 0);
  const int nudge = stop.nudgeCountArr ? stop.nudgeCountArr[reelIndex] : 0;
  GetReel(reelIndex).StopSpin(nudge, stop.nudgeImmediately, m_ForceStop, overTime);
  // The reels after this one, up to `asyncEndIdx`, stop along with it, without delays of their
  // own. The range follows table indexes, not the stop order: 1 to 3 stops reels 2 and 3 with reel
  // 1.
  if (reelIndex == stop.asyncStartIdx) {
    for (int i = reelIndex + 1; i <= stop.asyncEndIdx; ++i) GetReel(i).StopSpin(false, 0);
  }
  // The next reel's delay starts only after this landing, so what listeners do as this reel lands
  // can still lengthen it. A forced stop does not wait.
  if (!m_ForceStop) co_await Inline(WaitForLanding(reelIndex));
}

Task<float> ReelController::WaitForStopDelay(int reelIndex) {
  // Anticipation may lengthen the delay while it runs.
  const auto delay = [this, reelIndex] {
    return GetReelStopDelay(reelIndex) + GetAdditionalDurationTime(reelIndex);
  };
  float waited = 0;
  while (waited < delay() && !m_ForceStop) {
    waited += Clock::Delta();
    co_await NextFrame();
  }
  // This hold applies to a forced stop too, and its time is not added to `waited`.
  co_await While([this] { return delaySpinStop; });
  // Gives the time by which the frames overshot the delay: with a delay of 0.5 and frames of 0.2,
  // the loop ends at 0.6 and 0.1 is passed on to the reel's stop.
  co_return (adjustStopDelay && !m_ForceStop) ? waited - delay() : 0;
}

Routine ReelController::WaitForLanding(int reelIndex) {
  co_await While([this, reelIndex] {
    const Reel& reel = GetReel(reelIndex);
    return !m_ForceStop && reel.isSpin() && reel.spin()->currentState() < SpinState::EndState;
  });
  co_await NextFrame();
}

// Replaces any earlier extra time instead of adding to it. Set before the reel's turn or during
// its wait, it counts for that stop.
void ReelController::SetAdditionalDurationTimeOnce(int reelIndex, float time) {
  m_ReelInfoArray[reelIndex].additionalStopDelayTime = time;
}

float ReelController::GetAdditionalDurationTime(int reelIndex) const {
  return m_ReelInfoArray[reelIndex].additionalStopDelayTime;
}

float ReelController::GetReelStartDelay(int reelIndex) const {
  return m_ReelInfoArray[reelIndex].startDelay;
}

// A start delay in progress reads this value every frame, so a change takes effect at once.
void ReelController::SetReelStartDelay(int reelIndex, float delay) {
  m_ReelInfoArray[reelIndex].startDelay = delay;
}

void ReelController::SetAllReelStartDelay(float delay) {
  for (ReelInfo& info : m_ReelInfoArray) info.startDelay = delay;
}

float ReelController::GetReelStopDelay(int reelIndex) const {
  return m_ReelInfoArray[reelIndex].stopDelay;
}

void ReelController::SetReelStopDelay(int reelIndex, float delay) {
  m_ReelInfoArray[reelIndex].stopDelay = delay;
}

void ReelController::SetAllReelStopDelay(float delay) {
  for (ReelInfo& info : m_ReelInfoArray) info.stopDelay = delay;
}

void ReelController::SetSymbolsStateOnAllReels(SymbolState state, bool ignoreStickySymbols,
                                               int index) {
  for (const Ref<Reel>& reel : Reels()) reel->SetAllSymbolsState(state, ignoreStickySymbols, index);
}

void ReelController::SetSymbolsStateOnAllReels(const RowsByReel& indexList, SymbolState state,
                                               bool ignoreStickySymbols, int index) {
  for (int i = 0; i < GetCount(); ++i) {
    GetReel(i).SetAllSymbolsState(indexList.Get(i), state, ignoreStickySymbols, index);
  }
}

void ReelController::SetSymbolsStateOnAllReels(const RowsByReel& indexList, SymbolState targetState,
                                               SymbolState otherState, bool ignoreStickySymbols,
                                               int index, int otherIndex) {
  for (int i = 0; i < GetCount(); ++i) {
    GetReel(i).SetAllSymbolsState(indexList.Get(i), targetState, otherState, ignoreStickySymbols,
                                  index, otherIndex);
  }
}

void ReelController::SetSymbolsStateOnAllReels(int symbolID, SymbolState state,
                                               bool ignoreStickySymbols, int index) {
  for (const Ref<Reel>& reel : Reels()) {
    reel->SetAllSymbolsState(symbolID, state, ignoreStickySymbols, index);
  }
}

void ReelController::SetSymbolsStateOnAllReels(int symbolID, SymbolState targetState,
                                               SymbolState otherState, bool ignoreStickySymbols,
                                               int index, int otherIndex) {
  for (const Ref<Reel>& reel : Reels()) {
    reel->SetAllSymbolsState(symbolID, targetState, otherState, ignoreStickySymbols, index,
                             otherIndex);
  }
}

LUMORA_COMPONENT(IndivReelController);

void IndivReelController::Bind(Binder& b) {
  ReelController::Bind(b);
  b.Field("m_StopSeqArray", m_StopSeqArray);
}

int IndivReelController::GetReelStopSeq(int seq) const {
  // A place beyond the array, or an index outside the reels, falls back to the place itself. With
  // three reels and an array of just {2}, the order is 2, 1, 2: reel 0 gets no turn, and is left
  // to the sweep at the end of `StopEveryReel`.
  const int reelIndex = m_StopSeqArray.Get(seq, seq);
  return reelIndex >= 0 && reelIndex < GetCount() ? reelIndex : seq;
}

}  // namespace lumora
