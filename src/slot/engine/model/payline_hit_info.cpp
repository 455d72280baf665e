#include "slot/engine/model/payline_hit_info.h"

#include "framework/json/json_wrapper.h"

namespace lumora {

PaylineHitInfo PaylineHitInfo::Parse(const Json& json, Board board) {
  PaylineHitInfo info;
  info.line = JsonWrapper::GetInt(json, "line");
  info.pos2 = JsonWrapper::GetInt(json, "pos");
  info.pay = JsonWrapper::GetULong(json, "pay");
  info.oriPay = JsonWrapper::GetULong(json, "ori", info.pay);
  info.freeGame = JsonWrapper::GetInt(json, "freegame");
  info.multiply = JsonWrapper::GetInt(json, "mul");
  info.bucks = JsonWrapper::GetInt(json, "bucks", -1);
  info.prog = JsonWrapper::GetULong(json, "prog");
  info.jackpot = JsonWrapper::GetInt(json, "jackpot", -1);
  if (info.pos2 == 0) return info;

  info.reelPositionList = RowsByReel::OfSize(board.columns);
  // The mask is signed, so on a board of more than 32 cells its last bit stands for all the rest.
  int64_t mask = info.pos2;
  for (int index = 0; index < board.CellCount() && mask != 0; ++index, mask >>= 1) {
    if ((mask & 1) == 0) continue;
    const SymbolCoord cell = board.FromServerIndex(index);
    info.reelPositionList[cell.col].push_back(cell.row);
    ++info.length;
  }
  return info;
}

}  // namespace lumora
