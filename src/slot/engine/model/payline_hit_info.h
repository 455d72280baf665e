#pragma once

#include "platform/base/coins.h"
#include "platform/base/json.h"
#include "slot/engine/model/board.h"

namespace lumora {

// One entry of a spin answer's "pays".
struct PaylineHitInfo {
  int line = 0;  // Negative for a pay that lies on no payline.
  Coins pay = 0;
  Coins oriPay = 0;  // Before multipliers.
  int multiply = 0;
  int bucks = -1;
  int freeGame = 0;
  bool skipPay = false;
  int length = 0;  // How many cells the pay names.
  Coins prog = 0;
  int jackpot = -1;
  int pos2 = 0;                 // The cell mask as sent: bit k is server cell k.
  RowsByReel reelPositionList;  // Each reel's rows from the top one down. Absent without cells.

  static PaylineHitInfo Parse(const Json& json, Board board);

  bool IsOnPayline() const { return line >= 0; }
  bool IsJackpot() const { return jackpot >= 0; }
};

}  // namespace lumora
