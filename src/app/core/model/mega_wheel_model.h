#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/base/coins.h"
#include "platform/base/json.h"
#include "platform/events/observable.h"

namespace lumora {

// The VIP wheel: spins fill its gauge, and a claim brings the rounds that its popup then plays.
class MegaWheelModel {
 public:
  static constexpr const char* GRAND = "grand";
  static constexpr const char* MAJOR = "major";
  static constexpr const char* MINOR = "minor";
  static constexpr const char* MINI = "mini";

  struct RoundData {
    // Splits `coin` into what the wheel paid and what the multiplier added.
    void SetMultiplier(int multiplier);

    std::string jackpotType;  // One of the keys above, or empty.
    int normalIndex = 0;
    int bonusIndex = -1;  // -1 when the bonus wheel is not spun.
    Coins coin = 0;
    Coins originalCoin = 0;
    Coins multipliedCoin = 0;
    int Multiplier = 0;
  };

  // Goes by the answer's action.
  void SetData(const Json& data);
  void SetQueryData(const Json& data);
  void SetClaimData(const Json& data);
  void SetSpinData(const Json& spin);
  void ClearClaimData();

  bool HasNextRound() const { return !_rounds.empty(); }
  RoundData NextRound();  // A fault when there is none.
  Coins GetJacpot(const std::string& key) const;

  bool Claimable = false;
  int InboxID = 0;          // Pays the last claim.
  Observable<float> Gauge;  // Percent.

 private:
  void ReadGauge(const Json& data);
  RoundData ReadRound(const Json& win) const;

  std::map<std::string, Coins> _jackpots;
  std::deque<RoundData> _rounds;
  std::vector<std::string> _normalInfo;  // The main wheel's segments.
  std::vector<int> _bonusInfo;           // The bonus wheel's multipliers.
};

}  // namespace lumora
