#pragma once

#include <array>
#include <optional>

#include "platform/base/coins.h"
#include "platform/base/json.h"

namespace lumora {

// One wheel pay of a spin answer: its coins and the segment that the wheel stops on.
class WheelSpinData {
 public:
  static constexpr int kSegments = 16;
  // The server counts the segments 1 to 16 the other way round the wheel.
  static constexpr std::array<int, kSegments> WHEEL_SEQ_CLIENT_INDEX{1, 16, 15, 14, 13, 12, 11, 10,
                                                                     9, 8,  7,  6,  5,  4,  3,  2};
  static constexpr std::array<int, 2> FREE_INDICES{1, 9};
  static constexpr std::array<int, 2> BONUS_INDICES{5, 13};

  // The wheel's segment of a server position; none outside 1 to 16.
  static std::optional<int> GetConvertSeverToClientIndex(int pos);
  // From a pay of the answer's "pays"; none when its position names no segment.
  static std::optional<WheelSpinData> Of(const Json& pay);

  Coins WheelCoin() const { return _coin; }
  int WheelIndex() const { return _index; }
  bool HasFree() const { return _hasFree; }
  bool HasBonus() const { return _hasBonus; }

 private:
  WheelSpinData(Coins coin, int index);

  Coins _coin = 0;
  int _index = 0;
  bool _hasFree = false;
  bool _hasBonus = false;
};

// The wheel pay of the current spin, if any.
class WheelInfo {
 public:
  static constexpr int kWheelLine = -4;

  void ResetData() { _wheelSpinData.reset(); }
  // Takes the first pay on the wheel's line; without one it keeps what it had. A first wheel pay
  // whose position names no segment counts as none: the coins are paid, but no wheel turns.
  void UpdateWheelSpinData(const Json& pays);

  const std::optional<WheelSpinData>& GetSpinData() const { return _wheelSpinData; }
  Coins WheelCoin() const { return _wheelSpinData ? _wheelSpinData->WheelCoin() : 0; }
  bool HasWheel() const { return _wheelSpinData.has_value(); }
  bool HasBonus() const { return HasWheel() && _wheelSpinData->HasBonus(); }
  bool HasFree() const { return HasWheel() && _wheelSpinData->HasFree(); }
  // Only asked while a wheel pay is held.
  int WheelIndex() const { return _wheelSpinData ? _wheelSpinData->WheelIndex() : 0; }

 private:
  std::optional<WheelSpinData> _wheelSpinData;
};

}  // namespace lumora
