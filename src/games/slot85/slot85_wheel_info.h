#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/base/coins.h"
#include "platform/base/json.h"

// The game's own names, apart from another game's of the same design.
namespace lumora::slot85 {

// One turn of the prize wheel, from a pay of the answer's "pays" on line -4.
class WheelSpinData {
 public:
  static constexpr int kSegments = 12;
  // The server numbers the segments 1 to 12 in the wheel's own order.
  static constexpr std::array<int, kSegments> WHEEL_SEQ_CLIENT_INDEX{1, 2, 3, 4,  5,  6,
                                                                     7, 8, 9, 10, 11, 12};

  // The wheel's segment of a 0-based server index; none outside the table.
  static std::optional<int> GetConvertSeverToClientIndex(int serverIndex);
  // None when its "pos" names no segment of the wheel.
  static std::optional<WheelSpinData> Of(const Json& pay);

  Coins coin = 0;
  Coins oriCoin = 0;    // Before the multiplier.
  int index = 0;        // The segment, from 0.
  int multiplier = -1;  // 0 or less: none.

  // A segment of free spins pays no coins.
  bool IsFreespin() const { return coin == 0; }
};

// The feature pays of one spin answer: the wheel's turns (line -4) and the pick bonus (line -3).
class WheelInfo {
 public:
  static constexpr int kPickLine = -3;
  static constexpr int kWheelLine = -4;
  static constexpr int kNoBonus = -1;

  void ResetData();
  // A turn whose segment the wheel lacks is left out of the show and of `TotalWheelCoin`; its
  // coins are paid with the spin all the same.
  void UpdateWheelSpinData(const Json& pays);

  bool HasWheel() const { return !_spinDataList.empty(); }
  bool HasBonus() const { return _bonusIndex != kNoBonus; }
  int BonusIndex() const { return _bonusIndex; }
  Coins BonusCoin() const { return _bonusCoin; }
  int TotalSpinCount() const { return static_cast<int>(_spinDataList.size()); }
  Coins TotalWheelCoin() const { return _totalWheelCoin; }
  // None past the last turn.
  const WheelSpinData* GetSpinData(int i) const;

 private:
  std::vector<WheelSpinData> _spinDataList;
  int _bonusIndex = kNoBonus;
  Coins _bonusCoin = 0;
  Coins _totalWheelCoin = 0;
};

}  // namespace lumora::slot85
