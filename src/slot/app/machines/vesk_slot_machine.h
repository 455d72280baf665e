#pragma once

#include <string>

#include "slot/app/machines/step_skip_slot_machine.h"

namespace lumora {

// The base of most games. The big-win popup opens beside the win display instead of before it; it
// shows the amount in the counters' place, and the pays are replayed behind it.
class VeskSlotMachine : public StepSkipSlotMachine {
 public:
  static constexpr float kSecondStageDelay = 2;
  static constexpr float kSecondStageCount = 0.58f;

  explicit VeskSlotMachine(float leastWinDisplayTime = 0)
      : StepSkipSlotMachine(leastWinDisplayTime) {}

  // Calls back once, after that much game time.
  void DelayCall(float delay, Callback<> callback);

  // For the buttons of `DevSlotDebug`.
  virtual void DevDebugFunc_0() {}
  virtual void DevDebugFunc_1() {}
  virtual void DevDebugFunc_2() {}
  virtual void DevDebugFunc_3(uint64_t /*param0*/, uint64_t /*param1*/, uint64_t /*param2*/,
                              uint64_t /*param3*/, uint64_t /*param4*/,
                              const std::string& /*param5*/) {}

 protected:
  Routine ResultState() override;

  // A multiplied win told in two stages: `first` at once over the win duration, `second` 2 s
  // later over 0.58 s. The instant display is the game's to count.
  void ReportTwoStageWin(const TwoStageWin& amounts);

  WinDisplay WinDisplayFor(const SpinResult& result) override;
  // A big win is silent, unless a multiplier has changed it.
  void PlayWinAndStopSFXSequence() override;
  void StartLoopHitSymbolsAndDrawPaylines() override;

  void RestoreSymbolsAfterFreeSpins() override;
  Routine AddFreeSpins() override;

 private:
  Routine CallAfterDelay(float delay, Callback<> callback);
};

}  // namespace lumora
