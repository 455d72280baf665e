#pragma once

#include "platform/base/json.h"

namespace lumora {

// Spins fill a gauge that gives chances to flip the puzzle's cards.
class PuzzleModel {
 public:
  void SetLoginQueryData(const Json& login);
  void SetQueryData(const Json& data);
  void SetSpinData(const Json& spin);
  void UpdateChance(int chance) { _chance = chance; }

  bool IsComplete() const { return _isComplete; }
  int Gauge() const { return _gauge; }
  int Chance() const { return _chance; }

  bool isEnable = false;  // The event is running for this player.

 private:
  void Apply(const Json& puzzle, bool isRunning);
  void ReadProgress(const Json& puzzle);

  bool _isComplete = false;
  int _gauge = 0;
  int _chance = 0;
};

}  // namespace lumora
