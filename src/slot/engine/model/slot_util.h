#pragma once

#include <string>

#include "slot/engine/model/board.h"

namespace lumora::SlotUtil {

// Turns a server cell index into a client one, and the other way round.
constexpr int ConvertPosIndex(int index, int reelColumn, int reelRow) {
  const Board board{reelColumn, reelRow};
  return board.ClientIndex(board.FromServerIndex(index));
}

// A VIP edition uses the bundle of its base game.
std::string GetAssetBundleName(int kind);

}  // namespace lumora::SlotUtil
