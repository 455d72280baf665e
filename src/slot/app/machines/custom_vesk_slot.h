#pragma once

#include <deque>
#include <map>
#include <string>

#include "slot/engine/machine/slot_machine.h"

namespace lumora {

enum class eResultState {
  ADDITIONAL_EVENT,
  TOTAL_PAYLINE,
  EACH_PAYLINE,
  NORMAL_WIN,
  BIG_WIN,
  JACKPOT_WIN,
  FREESPIN,
  FREESPIN_POPUP,
  EXTRA_FREESPIN,
  EXTRA_FREESPIN_POPUP,
  END_FREESPIN_POPUP,
  END_FREESPIN,
  EARN_NORMAL_COIN,
  EARN_FREESPIN_COIN,
  FORCE_POST_DELAY,
  POST_DELAY,
};

// A machine that presents a result as a queue of steps, into which a game can put its own.
//
// Each step's `Animate...` calls `ProcessQueue` when it is over: at once, or as the completion of a
// named routine, which the stop button or the next spin may finish early.
class CustomVeskSlot : public SlotMachine {
 public:
  struct NamedRoutine {
    RoutineHandle routine;
    Callback<> onComplete;
  };

  using SlotMachine::StopSpin;
  void StopSpin(ReelStop stop) override;

  Routine OpenJackpotPopup(Coins coins) override;

  const std::map<std::string, NamedRoutine>& coroutineDic() const { return m_coroutineDic; }

  // `InitYeonchulData` sets these on entering. Times are in seconds.
  bool playWinWithTotalPayline = true;  // Winning symbols are lit while all paylines show.
  float totalPaylineDuration = 2;
  float eachPaylineDuration = 2;  // Also the pause on the scatters that start free spins.

 protected:
  void OnSlotMachineEnter() override;
  void HandlingReentryFreespins() override;
  Routine IdleState() override;
  Routine SpinState() override;
  Routine ResultState() override;

  virtual void InitData();
  virtual void InitYeonchulData();

  // ---- The queue

  virtual void PrepareData();
  virtual void SetPostDelay();
  virtual void PrepareQueue();
  virtual void ProcessQueue();
  virtual void SkipResultState();

  void EnqueResultEvt(eResultState step) { _resultStateQueue.push_back(step); }
  // The name is for a game's own `ProcessQueue`; this one passes over the step.
  void EnqueAdditionalResultEvt(std::string name);
  // Forgets the steps and the named routines, without stopping those.
  void ClearResultEvt();

  // ---- Named routines

  // Does nothing while a routine of that name is running.
  void CallCoroutine(const std::string& name, Routine routine, Callback<> onComplete);
  void OnCompleteCoroutine(const std::string& name);
  // Stops the routine, and completes it.
  void ForceCompleteCoroutine(const std::string& name);
  void StopAllLeftCoroutines();

  // ---- The steps

  virtual void AnimateTotalPayline();
  virtual void AnimateEachPayline();
  virtual Routine DrawEachPayline(bool waitTotalPayline);
  virtual void AnimateJackpotWin();
  virtual void AnimateBigWin();
  virtual void AnimateNormalWin();
  virtual Routine PlayNormalWinSound(float duration);
  virtual float GetNormalWinDuration(Coins winCoins) const;
  virtual void AnimateFreespin();
  virtual Routine TriggerFreespin();
  virtual void PlayScatterWin();
  virtual void AnimateFreespinPopup();
  virtual void SetInfoBeforeFreespinPopup();
  virtual void SetInfoAfterFreespinPopup();
  virtual void AnimateExtraFreespin();
  virtual Routine TriggerExtraFreeSpin();
  virtual void AnimateExtraFreespinPopup();
  virtual void AnimateEndFreespinPopup();
  virtual void AnimateEndFreespin();
  virtual void AnimateEarnNormalCoin();
  virtual void AnimateEarnFreespinCoin();
  virtual void AnimateForcePostDelay();
  virtual Routine WaitForcePostDelay();
  virtual void AnimatePostDelay();
  virtual Routine WaitPostDelay();

  SpinResult _spinData;
  Coins _winCoins = 0;     // For the win box: with a run's earlier wins.
  Coins _oriWinCoins = 0;  // This spin's alone.
  std::deque<eResultState> _resultStateQueue;
  std::deque<std::string> _additionalEventQueue;
  float _forcePostDelay = 0;  // The stop button cuts short only the second of these waits.
  float _postDelay = 0;
  bool _endProcess = false;

 private:
  Routine RunToCompletion(std::string name, Routine routine);
  Callback<> NextStep() { return {this, &CustomVeskSlot::ProcessQueue}; }
  Routine DrawPay(PaylineHitInfo pay);
  Routine ShowScatterWin();

  std::map<std::string, NamedRoutine> m_coroutineDic;
};

}  // namespace lumora
