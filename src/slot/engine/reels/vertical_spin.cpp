/*
 * Makes a short column of symbols look like an endless reel: all symbols move by the same step,
 * and one that crosses the swap line is destroyed while the strip's next entry is created at the
 * other end. Each state routine plays one phase of the spin and leaves the next phase in
 * `m_SpinState`; a routine whose loop finds that state changed by others gives up its phase. A
 * list position counts from the lowest symbol, hidden ones included, and a row counts from the
 * lowest visible one.
 */
#include "slot/engine/reels/vertical_spin.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/clock.h"
#include "platform/templates/binder.h"
#include "slot/engine/reels/reel.h"

namespace lumora {
namespace {

// The sign matters: a direction is multiplied by a length and subtracted from a strip index.
constexpr int kDown = -1;
constexpr int kUp = 1;

// A symbol lies in front of the one above it, and a reel in front of the one on its left.
constexpr float kDepthPerHeight = 0.05f;
constexpr float kDepthPerReel = 0.025f;

constexpr float kShortestMove = 0.00001f;
constexpr float kLeastOvershootShare = 0.01f;
constexpr float kMostOvershootShare = 0.9f;

}  // namespace

LUMORA_COMPONENT(VerticalSpin);

void VerticalSpin::Init() {
  BaseReelSpin::Init();
  const float length = SymbolLength();
  // Five symbols of length 1 rest at -2 to 2. The base lines are those outermost places, and the
  // swap lines lie half a symbol further out, at -2.5 and 2.5.
  m_TopSwapLineY = length * static_cast<float>(m_Reel->symbolCount()) / 2;
  m_BottomSwapLineY = -m_TopSwapLineY;
  m_TopBaseLineY = m_TopSwapLineY - length / 2;
  m_BottomBaseLineY = -m_TopBaseLineY;
  m_ReelHeight = length * static_cast<float>(m_Reel->activeSymbolCount());
  m_ReelIndexZ = static_cast<float>(m_Reel->index()) * kDepthPerReel;
  // Comes last, because placing a symbol uses the base line and the reel's depth set above.
  CreateDefaultSymbols();
}

// A move by nothing still rewrites each position, which recalculates the depth.
void VerticalSpin::ForceUpdateSymbolsPos() { MoveSymbols(0); }

Routine VerticalSpin::IdleState() {
  // A stop left over from the last spin would otherwise end the next one at once.
  m_IsStop = false;
  onIdle.Raise();
  co_await Inline(FrameByFrameUntil([this] { return m_SpinState != SpinState::IdleState; }));
  // Read after the wait, so a `reverse` changed while the reel was idle still counts for this
  // spin.
  m_GlobalDir = reverse ? kUp : kDown;
}

Routine VerticalSpin::ReadyState() {
  if (const float delay = DelayBeforeWindUp(); delay > 0) {
    co_await Inline(FrameByFrameSeconds(delay));
  }
  onReady.Raise();
  // The wind-up goes against the spin: with 0.3, a downward spin first rises by 0.3 and an upward
  // one first sinks by 0.3.
  const float windUp = m_GlobalDir == kDown ? m_ReadySpinRelativePosY : -m_ReadySpinRelativePosY;
  co_await MoveSymbolsRelativeCoroutine(windUp, m_ReadySpinDuration, m_ReadySpinCurve);
  m_SpinState = SpinState::StartState;
}

Routine VerticalSpin::StartState() {
  if (const float delay = DelayBeforeFullSpin(); delay > 0) {
    co_await Inline(FrameByFrameSeconds(delay));
  }
  onSpin.Raise();
  const int subIndex = GetSubIndex(SymbolState::SPIN);
  m_FullSpinTime = 0;
  while (m_SpinState == SpinState::StartState) {
    if (m_IsStop) {
      m_SpinState = SpinState::SlowdownState;
      co_return;
    }
    // A stroke is awaited to its end, so a stop that arrives during it is noticed only afterwards.
    if (std::optional<Routine> stroke = NextStroke()) {
      co_await std::move(*stroke);
    } else {
      Scroll(FullSpinSpeed(m_FullSpinTime), subIndex);
      m_FullSpinTime += Clock::SmoothDelta();
    }
    co_await NextFrame();
  }
}

Routine VerticalSpin::SlowdownState() {
  BeginSlowdown();
  // No landing means that the state was changed during the search. That state is then kept, but
  // the event and the symbols' states below still follow.
  if (const std::optional<Landing> landing = co_await Inline(SeekTarget())) {
    co_await Inline(Land(*landing));
    m_SpinState = SpinState::EndState;
  }
  onSlowdownEnd.Raise();
  ShowLandedSymbols();
}

Routine VerticalSpin::EndState() {
  // Takes back the overshoot that both ways of landing add, so the reel settles on the stop line.
  co_await MoveSymbolsRelativeCoroutine(-m_SlowdownSpinRelativePosY, m_EndSpinDuration,
                                        m_EndSpinCurve);
  // With a nudge to come, the reel stands `m_NudgeIndex` symbols away from its final stop, so
  // `NudgeSymbols` does the aligning instead.
  if (!m_IsNudge) {
    CorrectSymbols(SymbolState::NORMAL, GetSubIndex(SymbolState::NORMAL));
    ForceUpdateSymbolsPos();
  }
  // Set before the event, so that its handlers already see the state that follows.
  m_SpinState = m_IsNudge ? SpinState::NudgeState : SpinState::IdleState;
  onEnd.Raise();
  ShowStoppedSymbols();
}

void VerticalSpin::ShowStoppedSymbols() {
  for (int row = 0; row < m_Reel->activeSymbolCount(); ++row) {
    m_Reel->GetSymbol(row).SetState(SymbolState::SPIN_STOP, GetSubIndex(SymbolState::SPIN_STOP));
  }
}

Routine VerticalSpin::NudgeState() {
  // Read once, so that the start and the end event are raised as a pair or not at all.
  const bool raiseEvents = GetSteps().raiseNudgeEvents;
  if (raiseEvents) onNudgeStart.Raise();
  co_await Inline(NudgeSymbols());
  if (raiseEvents) onNudgeEnd.Raise();
}

void VerticalSpin::SetPos(Symbol& symbol, float dist) {
  symbol.GetNode().SetLocalPosition({0, dist, GetZ(dist)});
}

float VerticalSpin::DistOf(const Symbol& symbol) const {
  return CalcDist(symbol.GetNode().LocalPosition());
}

float VerticalSpin::GetZ(float ty) const { return ty * kDepthPerHeight - m_ReelIndexZ; }

float VerticalSpin::CalcSpinSpeed(int dir) const {
  return dir == kUp ? std::abs(m_SpinSpeed) : -std::abs(m_SpinSpeed);
}

float VerticalSpin::CalcDurationForForceStop(float duration) const {
  // A `forceStopSpeed` of 2 turns 0.6 into 0.3.
  return m_IsForceStop ? duration / forceStopSpeed : duration;
}

void VerticalSpin::CreateDefaultSymbols() {
  for (int i = 0; i < m_Reel->symbolCount(); ++i) {
    // Built from the bottom up, each on top of the one before, so list position 0 is the lowest
    // symbol.
    AddSymbol(/*atBottom=*/false, m_BottomBaseLineY + SymbolLength() * static_cast<float>(i));
    m_Reel->NextReelStrips();
  }
}

Symbol& VerticalSpin::AddSymbol(bool atBottom, float dist) {
  // Takes the strip's current index, so a caller must move the strip to the wanted entry first.
  Symbol& symbol = m_Reel->CreateSymbol(m_Reel->GetReelStripsCurrentIndex(), atBottom);
  symbol.GetNode().SetParent(GetNode());
  SetPos(symbol, dist);
  OnSymbolPlaced(symbol);
  return symbol;
}

void VerticalSpin::MoveSymbols(float speed) {
  // The reel is reached once: it is not destroyed within a frame.
  const Reel& reel = *m_Reel;
  for (int i = 0; i < reel.SymbolListCount(); ++i) {
    Symbol& symbol = reel.GetSymbolIncludeExtraSymbols(i);
    SetPos(symbol, DistOf(symbol) + speed);
  }
}

bool VerticalSpin::ValidSymbolPos(const Symbol& symbol, int dir) const {
  return dir == kUp ? DistOf(symbol) <= m_TopSwapLineY : DistOf(symbol) >= m_BottomSwapLineY;
}

Symbol& VerticalSpin::SwapSymbol(int dir, SymbolState state, int subIndex) {
  const int top = m_Reel->SymbolListCount() - 1;
  const Symbol& trailing = m_Reel->GetSymbolIncludeExtraSymbols(dir == kUp ? 0 : top);
  // Measured from the trailing symbol and not from the swap line, so the spacing stays exact
  // however far the step overran. Going down with length 1, a trailing symbol at 1.4 with strip
  // index 9 gets a new one at 2.4 with index 10; going up, the new one goes a length below, with
  // the index before.
  const float dist = DistOf(trailing) - SymbolLength() * static_cast<float>(dir);
  const int neighbourStripIndex = trailing.reelStripsIndex;
  m_Reel->JumpReelStrips(neighbourStripIndex - dir);
  // Removed before the new symbol is added, since one added at the bottom would shift the list
  // positions. What is needed of the trailing symbol has been copied by now.
  m_Reel->DestroySymbol(m_Reel->GetSymbolIncludeExtraSymbols(dir == kUp ? top : 0));

  Symbol& symbol = AddSymbol(/*atBottom=*/dir == kUp, dist);
  symbol.SetState(IncomingState(symbol, state), subIndex);
  OnSymbolSwappedIn(symbol, dir, neighbourStripIndex);
  return symbol;
}

int VerticalSpin::SwapSymbols(int dir, SymbolState state, int subIndex) {
  const Reel& reel = *m_Reel;
  const int leading = dir == kUp ? reel.SymbolListCount() - 1 : 0;
  int swapped = 0;
  // Each swap keeps the list's length, so `leading` stays right, and the limit is one full set of
  // symbols.
  while (swapped < reel.symbolCount() &&
         !ValidSymbolPos(reel.GetSymbolIncludeExtraSymbols(leading), dir)) {
    SwapSymbol(dir, state, subIndex);
    ++swapped;
  }
  return swapped;
}

void VerticalSpin::CorrectSymbols(SymbolState state, int subIndex) {
  // The lowest symbol, hidden ones included, that belongs to the stop: stop index 0 with one extra
  // symbol on a strip of 30 gives 29.
  const int lowest = m_Reel->CalcReelStripsIndex(m_Reel->GetReelStripsStopSymbolIndex() -
                                                 m_Reel->extraSymbolCount());
  for (int position = 0; position < m_Reel->SymbolListCount(); ++position) {
    if (m_Reel->GetSymbolIncludeExtraSymbols(position).reelStripsIndex != lowest) continue;
    // Drops the symbols beneath it, so that it becomes position 0, and refills at the top; those
    // that remain do not move. If the entry is not on the reel, nothing changes.
    for (int i = 0; i < position; ++i) SwapSymbol(kDown, state, subIndex);
    return;
  }
}

int VerticalSpin::Scroll(float speed, int subIndex) {
  // In a very long frame the symbols must not get further than the swaps can make up for.
  const float reach = m_TopBaseLineY - m_BottomSwapLineY;
  MoveSymbols(std::clamp(speed * Clock::SmoothDelta(), -reach, reach));
  return SwapSymbols(m_GlobalDir, SymbolState::SPIN, subIndex);
}

void VerticalSpin::StepSymbols(float step, SymbolState state, int subIndex) {
  MoveSymbols(step);
  // Goes by the sign of the step and not by `m_GlobalDir`, because wind-ups, rebounds and nudges
  // may run against the spin.
  SwapSymbols(step < 0 ? kDown : kUp, state, subIndex);
}

Routine VerticalSpin::MoveSymbolsRelativeCoroutine(float dist, float duration, Curve curve) {
  // Avoids a division by zero, and also takes the negative times that a late stop can produce.
  if (duration <= 0) duration = kShortestMove;
  for (float elapsed = 0;;) {
    const float before = curve.Evaluate(elapsed / duration);
    elapsed = std::min(elapsed + Clock::SmoothDelta(), duration);
    // Applies only the curve's growth since the last frame, because symbols swapped in on the way
    // have no starting place to measure from. Capping the time makes the last step end exactly at
    // the curve's end: on a linear curve, distance 2 in 0.4 seconds with frames of 0.25 gives
    // steps of 1.25 and 0.75.
    StepSymbols((curve.Evaluate(elapsed / duration) - before) * dist, SymbolState::NORMAL,
                GetSubIndex(SymbolState::NORMAL));
    if (elapsed >= duration) co_return;
    co_await NextFrame();
  }
}

void VerticalSpin::BeginSlowdown() {
  m_Reel->SetAllSymbolsState(SymbolState::NORMAL, /*ignoreStickySymbols=*/true,
                             GetSubIndex(SymbolState::NORMAL));
}

Task<std::optional<VerticalSpin::Landing>> VerticalSpin::SeekTarget() {
  const int subIndex = GetSubIndex(SymbolState::SPIN);
  // The speed that the full spin had reached, held for the whole search so that no jump shows.
  const float speed = FullSpinSpeed(m_FullSpinTime);
  float searchTime = 0;
  std::optional<float> distance;
  while (m_SpinState == SpinState::SlowdownState) {
    if (distance) {
      const float duration = CalcDurationForForceStop(m_SlowdownSpinDuration);
      // Lateness and search time come off the slowdown: 0.8 with 0.1 late and 0.05 of searching
      // leaves 0.65.
      co_return Landing{*distance, duration - m_OverTime - searchTime};
    }
    // Only a frame that swapped qualifies, as its trailing symbol has just come in at the far end
    // and can be replaced there.
    if (Scroll(speed, subIndex) > 0 && MayPlaceTarget()) distance = PlaceTarget();
    searchTime += Clock::SmoothDelta();
    co_await NextFrame();
  }
  co_return std::nullopt;
}

float VerticalSpin::PlaceTarget() {
  const bool upward = m_GlobalDir == kUp;
  m_Reel->JumpReelStrips(TargetStripIndex());
  const Symbol& target = m_Reel->SetSymbolIncludeExtraSymbolsWithReelStripsIndex(
      upward ? 0 : m_Reel->SymbolListCount() - 1, m_Reel->GetReelStripsCurrentIndex());
  // The way from the far end to the opposite base line: a target at 2.3 with the base line at -2
  // gives -4.3. Later swaps continue from the target's strip index, so the rest of the result
  // follows it in.
  const float distance = (upward ? m_TopBaseLineY : m_BottomBaseLineY) - DistOf(target);
  onSlowdownStart.Raise();
  return distance;
}

int VerticalSpin::TargetStripIndex() const {
  const int lowest = m_Reel->GetReelStripsStopSymbolIndex() - m_Reel->extraSymbolCount();
  // The first symbol to come in is the one that travels furthest. With stop index 10, one extra
  // symbol and five in all, that is 9 going down and 13 going up. A nudge of 2 makes the 9 an 11,
  // and the nudge's upward move later brings 9 back to the bottom.
  const int first = m_GlobalDir == kUp ? lowest + m_Reel->symbolCount() - 1 : lowest;
  return first + (m_IsNudge ? m_NudgeIndex : 0);
}

Routine VerticalSpin::Land(Landing landing) {
  return GetSteps().landInOneMove ? LandInOneMove(landing)
                                  : ApproachAndOvershoot(landing, Ease::Linear);
}

Routine VerticalSpin::ApproachAndOvershoot(Landing landing, Curve approach,
                                           float overshootStretch) {
  // An overshoot of 0.3 on a reel of height 3 gives a share of 0.1. A landing of 0.5 seconds then
  // has 0.05 for the overshoot and 0.5 * (1 - 0.05) = 0.475 for the approach.
  const float share = std::clamp(m_SlowdownSpinRelativePosY / m_ReelHeight, kLeastOvershootShare,
                                 kMostOvershootShare);
  const float overshootTime = landing.duration * share;
  // The two times do not add up to the duration; the games' reels are tuned to this.
  const float approachTime = landing.duration * (1 - overshootTime);

  co_await MoveSymbolsRelativeCoroutine(landing.distance, approachTime, approach);
  CorrectSymbols(SymbolState::SPIN, 0);
  onSlowdownReachedStopLine.Raise();
  co_await MoveSymbolsRelativeCoroutine(m_SlowdownSpinRelativePosY,
                                        overshootStretch * overshootTime, m_SlowdownSpinCurve);
}

Routine VerticalSpin::LandInOneMove(Landing landing) {
  // One curve covers the way and the overshoot together, so `onSlowdownReachedStopLine` is not
  // raised here.
  co_await MoveSymbolsRelativeCoroutine(landing.distance + m_SlowdownSpinRelativePosY,
                                        landing.duration, m_SlowdownSpinCurve);
}

void VerticalSpin::ShowLandedSymbols() {
  for (int position = 0; position < m_Reel->SymbolListCount(); ++position) {
    const int row = position - m_Reel->extraSymbolCount();
    // The row is tested first, so only visible rows are asked about stickiness. With one extra
    // symbol, position 0 is row -1 and gets `NOT_APPEAR`.
    if (IsActiveRow(row) && m_Reel->IsStickySymbol(row)) continue;
    const SymbolState state = IsActiveRow(row) ? SymbolState::APPEAR : SymbolState::NOT_APPEAR;
    m_Reel->GetSymbolIncludeExtraSymbols(position).SetState(state, GetSubIndex(state));
  }
}

Routine VerticalSpin::NudgeSymbols() {
  // An index of -2 makes two moves of one symbol down, or a single move of two. Index 0 in step
  // mode makes no move, so the division below is not reached.
  const int steps = m_NudgeStepMove ? std::abs(m_NudgeIndex) : 1;
  const float distance = SymbolLength() * static_cast<float>(m_NudgeIndex);
  co_await Inline(FrameByFrameUntil(
      [this] { return m_SpinState != SpinState::NudgeState || IsNudgeReleased(); }));
  // Another state set during the wait cancels the nudge before anything has moved.
  if (m_SpinState != SpinState::NudgeState) co_return;

  for (int i = 0; i < steps; ++i) {
    if (m_NudgeInterval > 0) co_await Inline(FrameByFrameSeconds(m_NudgeInterval));
    co_await MoveSymbolsRelativeCoroutine(distance / static_cast<float>(steps), m_NudgeDuration,
                                          m_NudgeCurve);
  }
  CorrectSymbols(SymbolState::NORMAL, 0);
  ForceUpdateSymbolsPos();
  m_SpinState = SpinState::IdleState;
  // The reel is idle for a frame before `NudgeState` raises `onNudgeEnd`.
  co_await NextFrame();
}

}  // namespace lumora
