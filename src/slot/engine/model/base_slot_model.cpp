/*
 * Sets the model up for a visit and answers which ids the game knows. The id checks search the
 * visit's own copy of the slot data, so they need Init to have run.
 */
#include "slot/engine/model/base_slot_model.h"

#include <algorithm>

namespace lumora {

void BaseSlotModel::Init(const SlotDataInfo& slotInfo, std::string bundleName, Coins userCoin,
                         int defaultBetLevel) {
  m_SlotInfo = slotInfo.Clone();
  assetBundleName = std::move(bundleName);
  startUserCoin = userCoin;
  m_DefaultBetLevel = defaultBetLevel;
  m_IncludePaylineList.clear();
  mysterySymbols = SharedList<int64_t>::OfSize(0);
}

void BaseSlotModel::IncludePaylineForWinPay(int line) {
  // Each line is kept once, however often it is included.
  if (std::ranges::count(m_IncludePaylineList, line) == 0) m_IncludePaylineList.push_back(line);
}

void BaseSlotModel::excludePaylineForWinPay(int line) { std::erase(m_IncludePaylineList, line); }

bool BaseSlotModel::DefinesSymbol(int id) const {
  return std::ranges::count(symbolInfoList(), id, &SlotDataSymbolInfo::id) > 0;
}

// Wider than DefinesSymbol, which does not accept the id of a mystery symbol.
bool BaseSlotModel::DefinesBoardId(int id) const {
  return DefinesSymbol(id) ||
         std::ranges::count(mysterySymbolsList(), id, &SlotDataMysterySymbols::id) > 0;
}

}  // namespace lumora
