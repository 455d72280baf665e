/*
 * Drives one reel through its spin as an endless loop of state routines, which subclasses supply.
 * `Init` reads the reel's sizes and starts the loop; whenever a routine ends, the loop picks the
 * one for the current state. `StartSpin` moves an idle reel on to its wind-up, while the stop and
 * nudge requests only record flags and values and leave the state alone. Deactivation stops the
 * loop but keeps the state, so activation resumes with that state's routine from its start.
 */
#include "slot/engine/reels/base_reel_spin.h"

#include "platform/scene/clock.h"
#include "platform/scene/fault.h"
#include "platform/templates/binder.h"
#include "slot/engine/machine/base_slot_machine.h"
#include "slot/engine/reels/reel.h"

namespace lumora {

void BaseReelSpin::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("forceStopSpeed", forceStopSpeed);
  b.Field("reverse", reverse);
  b.Field("m_ReadySpinRelativePosY", m_ReadySpinRelativePosY);
  b.Field("m_ReadySpinDuration", m_ReadySpinDuration);
  b.Field("m_ReadySpinCurve", m_ReadySpinCurve);
  b.Field("m_SpinSpeed", m_SpinSpeed);
  b.Field("m_SlowdownSpinRelativePosY", m_SlowdownSpinRelativePosY);
  b.Field("m_SlowdownSpinDuration", m_SlowdownSpinDuration);
  b.Field("m_SlowdownSpinCurve", m_SlowdownSpinCurve);
  b.Field("m_EndSpinDuration", m_EndSpinDuration);
  b.Field("m_EndSpinCurve", m_EndSpinCurve);
  b.Field("m_NudgeInterval", m_NudgeInterval);
  b.Field("m_NudgeDuration", m_NudgeDuration);
  b.Field("m_NudgeCurve", m_NudgeCurve);
  b.Field("m_NudgeStepMove", m_NudgeStepMove);
  b.Field("onReady", onReady);
  b.Field("onSpin", onSpin);
  b.Field("onSlowdownStart", onSlowdownStart);
  b.Field("onSlowdownReachedStopLine", onSlowdownReachedStopLine);
  b.Field("onSlowdownEnd", onSlowdownEnd);
  b.Field("onEnd", onEnd);
  b.Field("onNudgeStart", onNudgeStart);
  b.Field("onNudgeEnd", onNudgeEnd);
  b.Field("onIdle", onIdle);
}

// The keys set here are the complete set of valid symbol states, since `SetSubIndex` only changes
// entries that exist. The spin state is reset before the loop starts, so the idle routine runs
// first.
void BaseReelSpin::Init() {
  using enum SymbolState;
  m_SubIndexDic = {{NORMAL, 0}, {SPIN, 0}, {SPIN_STOP, 0}, {APPEAR, 0}, {NOT_APPEAR, 0}};
  m_Reel = GetNode().Get<Reel>();
  m_SymbolSize = m_Reel->symbolSize();
  m_SymbolSizeHalf = m_SymbolSize / 2.0f;
  m_ActiveRows.assign(m_Reel->activeSymbolCount(), true);
  m_SpinState = SpinState::IdleState;
  RestartStates();
}

void BaseReelSpin::StartSpin() {
  if (m_SpinState != SpinState::IdleState) return;
  m_SpinState = SpinState::ReadyState;
  // A spin that begins before the idle routine has run must not inherit the last one's stop.
  m_IsStop = false;
  m_IsForceStop = false;
}

// The nudge fields are written before the state check. A call with index 2 during `SlowdownState`
// therefore replaces the nudge but leaves the stop flags and the overtime alone. An index of 0
// cancels the nudge.
void BaseReelSpin::StopSpin(int nudgeIndex, bool nudgeImmediately, bool forceStop, float overTime) {
  m_IsNudge = nudgeIndex != 0;
  m_NudgeImmediately = nudgeImmediately;
  m_NudgeIndex = nudgeIndex;
  if (m_SpinState != SpinState::ReadyState && m_SpinState != SpinState::StartState) return;
  m_OverTime = overTime;
  m_IsForceStop = forceStop;
  m_IsStop = true;
}

// A release that comes before `NudgeState` is dropped, not remembered.
void BaseReelSpin::StartNudge() {
  if (m_IsNudge && m_SpinState == SpinState::NudgeState) m_NudgeImmediately = true;
}

void BaseReelSpin::SetActiveRow(int rowIndex, bool value) {
  if (rowIndex >= 0 && rowIndex < std::ssize(m_ActiveRows)) m_ActiveRows[rowIndex] = value;
}

bool BaseReelSpin::IsActiveRow(int row) const {
  return row >= 0 && row < std::ssize(m_ActiveRows) && m_ActiveRows[row];
}

void BaseReelSpin::SetSubIndex(SymbolState targetState, int subIndex) {
  if (IsValidSymbolState(targetState)) m_SubIndexDic[targetState] = subIndex;
}

int BaseReelSpin::GetSubIndex(SymbolState targetState) const {
  const auto found = m_SubIndexDic.find(targetState);
  return found == m_SubIndexDic.end() ? -1 : found->second;
}

Routine BaseReelSpin::FrameByFrameUntil(std::function<bool()> condition) {
  while (!condition()) co_await NextFrame();
}

// The clock is read after the wait, so even zero seconds takes one frame.
Routine BaseReelSpin::FrameByFrameSeconds(float seconds) {
  // Sixty steps of 1/60 s make a second, however they were rounded.
  constexpr double kTolerance = 1e-5;
  const double due = Clock::Time() + seconds - kTolerance;
  do {
    co_await NextFrame();
  } while (Clock::Time() < due);
}

void BaseReelSpin::OnActivate() {
  // Without a reel, `Init` has not run yet, and it starts the loop itself.
  if (m_Reel && !m_stateLoop.IsRunning()) RestartStates();
}

void BaseReelSpin::OnDeactivate() { std::exchange(m_stateLoop, {}).Stop(); }

// Stopping the old loop first keeps two loops from driving one reel.
void BaseReelSpin::RestartStates() {
  m_stateLoop.Stop();
  m_stateLoop = StartRoutine(RunStates());
}

Routine BaseReelSpin::RunStates() {
  try {
    for (;;) {
      // Cleared on reaching idle and not at the stop itself, so that `isForceStop` still answers
      // while the reel lands.
      if (m_SpinState == SpinState::IdleState) m_IsForceStop = false;
      co_await RoutineOfState();
    }
  } catch (...) {
    // This reel will never come to rest, and its machine would wait for it with the bet taken.
    ReportCurrentException();
    const Ref<BaseSlotMachine> machine = GetNode().GetInParents<BaseSlotMachine>();
    if (machine && machine->slotHandler) {
      machine->slotHandler->OnSlotFailure("A reel has stopped working.");
    }
  }
}

Routine BaseReelSpin::RoutineOfState() {
  switch (m_SpinState) {
    case SpinState::ReadyState: return ReadyState();
    case SpinState::StartState: return StartState();
    case SpinState::SlowdownState: return SlowdownState();
    case SpinState::EndState: return EndState();
    case SpinState::NudgeState: return NudgeState();
    case SpinState::IdleState: break;
  }
  return IdleState();
}

}  // namespace lumora
