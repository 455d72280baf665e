#pragma once

#include <functional>
#include <map>
#include <vector>

#include "platform/scene/node.h"
#include "platform/templates/bound_event.h"
#include "platform/tweens/curve.h"
#include "slot/engine/symbols/symbol_state.h"

namespace lumora {

class Reel;

enum class SpinState {
  IdleState,
  ReadyState,     // Winding up.
  StartState,     // At full speed.
  SlowdownState,  // Landing on the stop position, and overshooting it.
  EndState,       // Settling back.
  NudgeState,
};

// Animates the `Reel` on its node. It runs the routine that is named like its state, again and
// again; a routine ends when it has set the next state, or finds that another has.
class BaseReelSpin : public Component {
 public:
  void Bind(Binder& b) override;

  // Called by the reel, once its strip is in place.
  virtual void Init();
  virtual void StartSpin();
  void StopSpin(bool forceStop, float overTime) { StopSpin(0, false, forceStop, overTime); }
  // `overTime` is how late the request comes. Outside the wind-up and the full spin only the nudge
  // is recorded.
  virtual void StopSpin(int nudgeIndex, bool nudgeImmediately, bool forceStop, float overTime);
  // Releases a nudge that is waiting.
  virtual void StartNudge();
  virtual bool isSpin() const { return m_SpinState != SpinState::IdleState; }
  // Turning, and not yet told to stop.
  bool AwaitsStop() const {
    return (m_SpinState == SpinState::ReadyState || m_SpinState == SpinState::StartState) &&
           !m_IsStop;
  }
  virtual void ForceUpdateSymbolsPos() {}

  SpinState currentState() const { return m_SpinState; }
  bool isForceStop() const { return m_IsForceStop; }

  // Symbols do not `APPEAR` in an inactive row. Rows outside the window are ignored.
  void SetActiveRow(int rowIndex, bool value);

  // The looks that the spin gives to `NORMAL`, `SPIN`, `SPIN_STOP`, `APPEAR` and `NOT_APPEAR`.
  // Other states are not valid here, and read as -1.
  void SetSubIndex(SymbolState targetState, int subIndex);
  int GetSubIndex(SymbolState targetState) const;
  bool IsValidSymbolState(SymbolState state) const { return m_SubIndexDic.contains(state); }

  // In the order in which a spin raises them.
  BoundEvent<> onReady;
  BoundEvent<> onSpin;
  BoundEvent<> onSlowdownStart;
  BoundEvent<> onSlowdownReachedStopLine;
  BoundEvent<> onSlowdownEnd;
  BoundEvent<> onEnd;
  BoundEvent<> onNudgeStart;
  BoundEvent<> onNudgeEnd;
  BoundEvent<> onIdle;

  // Distances are in the reel's units, and times in seconds.
  float forceStopSpeed = 1.5f;  // Divides the slowdown time of a forced stop.
  bool reverse = false;         // Spins upward.
  float m_ReadySpinRelativePosY = 0;
  float m_ReadySpinDuration = 0;
  Curve m_ReadySpinCurve;
  float m_SpinSpeed = 5;
  float m_SlowdownSpinRelativePosY = 0;  // The overshoot.
  float m_SlowdownSpinDuration = 0.5f;
  Curve m_SlowdownSpinCurve;
  float m_EndSpinDuration = 0;
  Curve m_EndSpinCurve;
  float m_NudgeInterval = 0.1f;
  float m_NudgeDuration = 0.3f;
  Curve m_NudgeCurve;
  bool m_NudgeStepMove = true;  // Symbol by symbol, instead of in one move.

 protected:
  void OnActivate() override;
  void OnDeactivate() override;

  virtual Routine IdleState() = 0;
  virtual Routine ReadyState() = 0;
  virtual Routine StartState() = 0;
  virtual Routine SlowdownState() = 0;
  virtual Routine EndState() = 0;
  virtual Routine NudgeState() = 0;

  bool IsActiveRow(int row) const;  // False outside the window.

  // The waits of a reel's routines. A reel waits one frame at a time, never in one long wait: the
  // reels then take their turns in each frame in the order of the reels, however long each of them
  // waited, and those that land in one frame report in that order. They hold as `Until` and
  // `Seconds` do.
  Routine FrameByFrameUntil(std::function<bool()> condition);
  Routine FrameByFrameSeconds(float seconds);

  SpinState m_SpinState = SpinState::IdleState;
  Ref<Reel> m_Reel;
  bool m_IsStop = false;
  bool m_IsForceStop = false;
  float m_OverTime = 0;
  Vec2 m_SymbolSize{};
  Vec2 m_SymbolSizeHalf{};
  int m_NudgeIndex = 0;  // Steps; positive moves the symbols up.
  bool m_NudgeImmediately = false;
  bool m_IsNudge = false;

 private:
  void RestartStates();
  Routine RunStates();
  Routine RoutineOfState();

  RoutineHandle m_stateLoop;
  std::map<SymbolState, int> m_SubIndexDic;
  std::vector<bool> m_ActiveRows;
};

}  // namespace lumora
