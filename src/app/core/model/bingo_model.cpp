/*
 * Turns the server's bingo answers into the state of the card, the draws and the prizes. Login
 * data and claims both pass through `SetQueryData`, which rebuilds the card; a claim then adds the
 * finished line, its inbox entry and the last ball. Spins touch only the gauge and the draws. The
 * prize getters read the list that the last full query left behind.
 */
#include "app/core/model/bingo_model.h"

#include <algorithm>

#include "app/core/countdown/remain_time_checker.h"
#include "app/core/model/element_at.h"
#include "framework/json/json_wrapper.h"

namespace lumora {

using namespace JsonWrapper;

void BingoModel::SetQueryData(const Json& data, bool isClaim) {
  // Emptied before the check of `isActive`, so an inactive event leaves no card behind. The gauge,
  // draws and texts keep their former values then.
  matrix.clear();
  numbers.clear();
  if (!isClaim) {
    prizelist.clear();
    productList.clear();
  }
  completeLine = -1;
  isEnable = GetBoolean(data, "isActive");
  if (!isEnable) return;

  m_timeChecker->Set(RemainTimeType::Event, GetInt(data, "remainSeconds"));
  claimable = GetBoolean(data, "claimable");
  gauge = GetInt(data, "gauge");
  leftdraws = GetInt(data, "draw");
  CurrentStage = BingoStage{GetInt(data, "stageNo")};
  startText = GetString(data, "startText");
  endText = GetString(data, "endText");
  startTime = GetInt(data, "startTime");
  endTime = GetInt(data, "endTime");
  for (const Json& cell : data["stage"].Items()) {
    matrix.push_back(GetInt(cell, "no"));
    // Cells 7 (picked) and 12 (not picked) give `matrix` {7, 12} and `numbers` {7}.
    if (GetBoolean(cell, "pick")) numbers.push_back(matrix.back());
  }
  if (isClaim) return;

  for (const Json& prize : data["reward"].Items()) {
    // A negative prize becomes 0 rather than being dropped, because a prize's position in the list
    // is its stage.
    prizelist.push_back(static_cast<Coins>(std::max<int64_t>(prize.AsInt(), 0)));
  }
  for (const Json& pack : data["info"].Items()) {
    productList.push_back({.count = GetInt(pack, "count"),
                           .amount = GetDouble(pack, "amount"),
                           .productID = GetString(pack, "productID")});
  }
}

void BingoModel::SetClaimData(const Json& data) {
  // Has to come first, as it resets `completeLine` to -1.
  SetQueryData(data, true);
  completeLine = GetInt(data, "completeLine");
  // A line the card does not have is no line: its prize could never be collected.
  if (completeLine < -1 || completeLine > kLines) completeLine = 0;
  if (const Json& inbox = data["inbox"]; completeLine >= 0 && inbox.IsObject()) {
    inboxID = GetInt(inbox, "inboxID");
  } else if (completeLine > 0) {
    inboxID = 0;  // Not an earlier line's prize, which has been collected.
  }
  lastball = GetInt(data, "ballNo");
}

void BingoModel::ProcessLogin(const Json& login) {
  if (const Json& bingo = login["events"]["bingo"]; bingo.IsObject()) SetQueryData(bingo);
}

void BingoModel::SetSpinData(const Json& spin) {
  const Json& bingo = spin["events"]["bingo"];
  if (!bingo.IsObject()) return;
  gauge = GetInt(bingo, "gauge");
  leftdraws = GetInt(bingo, "draw");
}

Coins BingoModel::PrizeOf(int stage) const {
  // Stages count from 1 and the list from 0: stage 2 reads entry 1. With five prizes, stage 6
  // gives 0.
  return stage > 0 ? ElementAt(prizelist, stage - 1).value_or(0) : 0;
}

Coins BingoModel::GetCurrentStagePrize() const { return PrizeOf(static_cast<int>(CurrentStage)); }

Coins BingoModel::GetNextStagePrize() const {
  // The comparison also catches a stage number above five, which the cast in `SetQueryData` lets
  // through.
  if (CurrentStage >= BingoStage::Stage5) return GetCurrentStagePrize();
  return PrizeOf(static_cast<int>(CurrentStage) + 1);
}

}  // namespace lumora
