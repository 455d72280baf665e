#pragma once

#include "app/framework/counters/number_count.h"

namespace lumora {

// A jackpot label that creeps upward by itself between the server's updates.
class JackpotCount : public NumberCount {
 public:
  // Starts just below `jackpotValue` and rises until the next call or deactivation. The rate is
  // fixed, whatever `increaseValue` is.
  void Progress(uint64_t jackpotValue, float increaseValue);
  // These do nothing before the first `Progress`.
  void Pause();
  void Resume();
  void InitCount();

 private:
  Routine Creep(uint64_t origin);

  RoutineHandle m_creep;
  bool m_hasStarted = false;
  bool m_isPaused = false;
  int m_step = 0;
  int m_stepBudget = 0;
};

}  // namespace lumora
