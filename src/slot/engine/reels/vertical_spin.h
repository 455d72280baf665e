#pragma once

#include <optional>

#include "slot/engine/reels/base_reel_spin.h"

namespace lumora {

class Symbol;

// Moves a reel's symbols along a straight column. All of its work is in terms of a symbol's
// distance along the reel, so another axis or shape only needs `SymbolLength`, `CalcDist` and
// `SetPos`. A direction is -1 for downward and +1 for upward.
class VerticalSpin : public BaseReelSpin {
 public:
  void Init() override;
  void ForceUpdateSymbolsPos() override;

  // The steps in which one spin differs from another. A reel's own spin overrides `GetSteps`.
  struct Steps {
    // The slowdown is one move past the rest position along the slowdown curve, and the end takes
    // the overshoot back; otherwise it pauses at the stop line before it overshoots.
    bool landInOneMove = false;
    bool raiseNudgeEvents = true;         // `onNudgeStart` and `onNudgeEnd`.
    bool forcedStopReleasesNudge = true;  // Otherwise only `StartNudge` does.
  };

 protected:
  // What is left of a slowdown once the symbol that leads the result is on the reel.
  struct Landing {
    float distance = 0;  // From that symbol to its resting place.
    float duration = 0;  // Less what a late stop and the search have used up.
  };

  Routine IdleState() override;
  Routine ReadyState() override;
  Routine StartState() override;
  Routine SlowdownState() override;
  Routine EndState() override;
  Routine NudgeState() override;

  // Geometry.
  virtual float SymbolLength() const { return m_SymbolSize.y; }
  virtual float CalcDist(Vec3 pos) const { return pos.y; }
  virtual void SetPos(Symbol& symbol, float dist);
  float DistOf(const Symbol& symbol) const;
  float GetZ(float ty) const;
  virtual float CalcSpinSpeed(int dir) const;
  // The signed speed of the full spin, `elapsed` seconds after it began. The free run of the
  // slowdown goes on at the speed that the full spin had last.
  virtual float FullSpinSpeed(float /*elapsed*/) const { return CalcSpinSpeed(m_GlobalDir); }
  // Waits before the wind-up and before the full spin, for reels that start one after another.
  virtual float DelayBeforeWindUp() const { return 0; }
  virtual float DelayBeforeFullSpin() const { return 0; }
  float CalcDurationForForceStop(float duration) const;

  virtual Steps GetSteps() const { return {}; }

  // The flow of symbols. Positions in the reel's list count from its lowest symbol.
  virtual void CreateDefaultSymbols();
  // Called for the first symbols and for each that is swapped in, once it is in place.
  virtual void OnSymbolPlaced(Symbol& /*symbol*/) {}
  virtual void MoveSymbols(float speed);
  bool ValidSymbolPos(const Symbol& symbol, int dir) const;
  // Drops the leading symbol, and gives the one that comes in at the other end.
  virtual Symbol& SwapSymbol(int dir, SymbolState state, int subIndex);
  // The state in which a symbol comes in by a swap, `state` being the one that the move gives.
  virtual SymbolState IncomingState(const Symbol& /*symbol*/, SymbolState state) const {
    return state;
  }
  // Called for each symbol that comes in by a swap, once it has its state. `neighbourStripIndex` is
  // the strip position of the symbol next to which it came in.
  virtual void OnSymbolSwappedIn(Symbol& /*symbol*/, int /*dir*/, int /*neighbourStripIndex*/) {}
  // Swaps every symbol that is past the swap line, and tells how many.
  int SwapSymbols(int dir, SymbolState state, int subIndex);
  // Swaps until the strip's stop position is on the lowest visible row.
  void CorrectSymbols(SymbolState state, int subIndex);
  // One frame at a signed speed. Tells how many symbols were swapped.
  virtual int Scroll(float speed, int subIndex);
  // A move to make in place of a frame of the steady spin. A stop is seen only after it.
  virtual std::optional<Routine> NextStroke() { return std::nullopt; }
  // Moves the symbols by one frame's share of a relative move, and swaps them as `state`.
  void StepSymbols(float step, SymbolState state, int subIndex);
  virtual Routine MoveSymbolsRelativeCoroutine(float dist, float duration, Curve curve);

  // The steps of the slowdown.
  // Every symbol goes back to `NORMAL`.
  virtual void BeginSlowdown();
  // Scrolls until a symbol comes in, and turns it into the target. None when the state was changed.
  virtual Task<std::optional<Landing>> SeekTarget();
  // Turns the newest symbol into the target, and gives its distance from its resting place.
  float PlaceTarget();
  // The strip position of the first symbol of the result to come in.
  virtual int TargetStripIndex() const;
  // Whether the symbol that has just come in may be turned into the target; until then the reel
  // runs on. For a stop that waits for a block of the strip to begin.
  virtual bool MayPlaceTarget() const { return true; }
  // Brings the target to rest, and overshoots.
  virtual Routine Land(Landing landing);
  // `Land` in two moves, the first of which follows `approach`. The overshoot takes
  // `overshootStretch` times its usual time.
  Routine ApproachAndOvershoot(Landing landing, Curve approach, float overshootStretch = 1);
  // `Land` in one move along the slowdown curve, for spins that do not pause at the stop line.
  Routine LandInOneMove(Landing landing);
  // `APPEAR` in the active rows, `NOT_APPEAR` elsewhere.
  virtual void ShowLandedSymbols();
  // Once the reel rests: `SPIN_STOP` in the visible rows.
  virtual void ShowStoppedSymbols();

  // The steps of the nudge.
  virtual bool IsNudgeReleased() const {
    return m_NudgeImmediately || (m_IsForceStop && GetSteps().forcedStopReleasesNudge);
  }
  virtual Routine NudgeSymbols();

  float m_ReelIndexZ = 0;
  float m_BottomSwapLineY = 0;
  float m_BottomBaseLineY = 0;  // The centre of the lowest slot.
  float m_TopSwapLineY = 0;
  float m_TopBaseLineY = 0;
  float m_ReelHeight = 0;
  int m_GlobalDir = -1;
  float m_FullSpinTime = 0;  // Of this spin so far.

 private:
  Symbol& AddSymbol(bool atBottom, float dist);
};

}  // namespace lumora
