#pragma once

#include <vector>

#include "slot/engine/model/board.h"
#include "slot/engine/reels/reel.h"
#include "slot/engine/reels/reel_flags.h"

namespace lumora {

struct ReelInfo {
  float startDelay = 0;    // From the start of the reel before it.
  float stopDelay = 0.2f;  // From the landing of the reel before it.
  Ref<Reel> reel;
  float additionalStopDelayTime = 0;  // For the next stop only.

  void Bind(Binder& b);
};

// How a set of reels is to stop.
struct ReelStop {
  ReelFlags reelIndexFlag = kAllReels;
  bool forceStop = false;         // Without the stop delays, and with a quicker slowdown.
  SharedList<int> nudgeCountArr;  // Steps for each reel; absent for none.
  bool nudgeImmediately = false;  // Otherwise the nudges wait for the last reel.
  // The reels after the first of these, up to the second, stop together with it.
  int asyncStartIdx = -1;
  int asyncEndIdx = -1;
};

// Runs a machine's reels as a set: the main reels of a machine, or a second set beside them (the
// machine's `GiveFirstStrips` and `SubscribeReelHooks` take any controller). Each event of a reel
// is sent, with the reel's index, to the components of this node ("OnIdle", "OnReady", "OnSpin",
// "OnSlowdownStart", "OnSlowdownEnd", "OnEnd", "OnNudgeStart", "OnNudgeEnd"), and then raised here.
// They are also sent "OnSkip" for a reel that needs no stopping (unless the style keeps quiet about
// it), and "OnReelControllerInit".
class ReelController : public Component {
 public:
  using ReelEvent = Event<int, Reel&>;

  // What sets one set of reels apart from another. A controller of its own overrides `GetStyle`.
  struct Style {
    bool reportSkippedReels = true;  // Sends "OnSkip" for a reel that a stop finds at rest.
  };

  void Bind(Binder& b) override;

  // Every reel must have its strip.
  virtual void Init();
  // Before `Init`, for reels that are not the game's.
  void UseSymbolPools(SymbolPools& pools);

  virtual int GetCount() const { return m_ReelInfoArray.size(); }
  Reel& GetReel(int index) const { return *m_ReelInfoArray[index].reel; }
  std::vector<Ref<Reel>> Reels() const;
  // None for a cell that the reels do not have.
  Ref<Symbol> FindSymbol(SymbolCoord cell, bool includeSticky = false) const;

  ReelFlags GetAllIndexFlag() const;
  std::vector<int> GetAllReelsIndexArray() const;
  static ReelFlags ConvertIndexFlag(const std::vector<int>& reelIndexArr);

  // Ignored while `IsSpin`.
  virtual void StartSpin(ReelFlags reelIndexFlag);
  void StartSpin() { StartSpin(GetAllIndexFlag()); }
  // Ignored unless `IsSpin`, and during a forced stop.
  virtual void StopSpin(const ReelStop& stop);
  void StopSpin(bool forceStop) { StopSpin(ReelStop{.forceStop = forceStop}); }
  // Releases the nudge that each reel has waiting.
  void StartNudge();
  // True from a start, even of no reel at all, until a stop has brought every reel to rest.
  bool IsSpin() const;
  bool IsForceStop() const { return m_ForceStop; }

  void SetAdditionalDurationTimeOnce(int reelIndex, float time);
  float GetAdditionalDurationTime(int reelIndex) const;
  float GetReelStartDelay(int reelIndex) const;
  void SetReelStartDelay(int reelIndex, float delay);
  void SetAllReelStartDelay(float delay);
  float GetReelStopDelay(int reelIndex) const;
  void SetReelStopDelay(int reelIndex, float delay);
  void SetAllReelStopDelay(float delay);

  // `Reel::SetAllSymbolsState` on every reel. A reel past the end of `indexList` has no rows
  // listed: an answer may name the cells of a board with fewer reels.
  void SetSymbolsStateOnAllReels(SymbolState state, bool ignoreStickySymbols = true, int index = 0);
  void SetSymbolsStateOnAllReels(const RowsByReel& indexList, SymbolState state,
                                 bool ignoreStickySymbols = true, int index = 0);
  void SetSymbolsStateOnAllReels(const RowsByReel& indexList, SymbolState targetState,
                                 SymbolState otherState, bool ignoreStickySymbols = true,
                                 int index = 0, int otherIndex = 0);
  void SetSymbolsStateOnAllReels(int symbolID, SymbolState state, bool ignoreStickySymbols = true,
                                 int index = 0);
  void SetSymbolsStateOnAllReels(int symbolID, SymbolState targetState, SymbolState otherState,
                                 bool ignoreStickySymbols = true, int index = 0,
                                 int otherIndex = 0);

  ReelEvent onIdle;
  ReelEvent onReady;
  ReelEvent onSpin;
  ReelEvent onSlowdownStart;
  ReelEvent onSlowdownEnd;
  ReelEvent onEnd;
  ReelEvent onNudgeStart;
  ReelEvent onNudgeEnd;

  bool adjustStopDelay = true;  // A stop wait that overran shortens the reel's slowdown.
  SharedList<ReelInfo> m_ReelInfoArray;
  bool delaySpinStop = false;  // Holds the next reel's stop for as long as it is set.

 protected:
  void OnDestroy() override;
  virtual Style GetStyle() const { return {}; }

  virtual Routine StartSpinCoroutine(ReelFlags reelIndexFlag);
  virtual Routine StopSpinCoroutine(ReelStop stop);

  // The steps of the two sequences.
  // The reel that is the `seq`-th to stop.
  virtual int GetReelStopSeq(int seq) const { return seq; }
  virtual Routine StartReel(int reelIndex);
  virtual Routine StopReel(int reelIndex, ReelStop stop);
  // Waits out the reel's stop delay and any hold, and gives the overrun that the reel is to make
  // up.
  virtual Task<float> WaitForStopDelay(int reelIndex);
  // Holds the sequence until the reel has landed.
  virtual Routine WaitForLanding(int reelIndex);

  bool m_IsStartAll = false;
  bool m_ForceStop = false;
  bool m_IsStart = false;
  bool m_AutoStartNudge = false;

 private:
  struct Relay;

  std::vector<Relay> Relays();
  Routine StopEveryReel(ReelStop stop);
  void ReleaseNudgesAfter(int reelIndex);
};

// Stops its reels in a designed order.
class IndivReelController : public ReelController {
 public:
  void Bind(Binder& b) override;

  // `seq` itself where the table has no reel for it.
  int GetReelStopSeq(int seq) const override;

  SharedList<int> m_StopSeqArray;
};

}  // namespace lumora
