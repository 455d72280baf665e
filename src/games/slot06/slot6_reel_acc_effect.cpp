/*
 * Keeps each rule's running total as the reels land. `CountReel` adds what `GetCount` finds, and
 * `GetCount` may change the list of followed paylines that all rules share. Column 0 fills that
 * list and later columns thin it, so `ResetCounts` must come first and the reels from left to
 * right.
 */
#include "games/slot06/slot6_reel_acc_effect.h"

#include "platform/templates/binder.h"
#include "slot/engine/model/base_slot_model.h"
#include "slot/engine/reels/reel_controller.h"

namespace lumora {

LUMORA_COMPONENT(Slot6_ReelAccEffect);

void Slot6_ReelAccEffect::ResetCounts() {
  ReelAccEffect::ResetCounts();
  m_PaylineIndexList.clear();
}

int Slot6_ReelAccEffect::CountReel(int infoIndex, int reelIndex) {
  const Rule& rule = Rules()[infoIndex];
  const int total = m_EffectInfoList[infoIndex].totalCount;
  if (!rule.EnablesColumn(reelIndex)) return total;
  const int count = GetCount(rule, reelIndex);
  if (count > 0) return total + count;
  // An enabled reel that adds nothing breaks the run, and the total falls back to `MIN_COUNT`,
  // unless the rule ignores the sequence.
  return count == 0 && !rule.ignoreSequence ? MIN_COUNT : total;
}

int Slot6_ReelAccEffect::GetCount(const Rule& info, int column) {
  const Reel& reel = m_ReelController->GetReel(column);
  for (const SlotDataReelAccSymbolItem& item : info.itemList) {
    if (!ContainsSymbol(reel, item.id, info.enabledRows, includeStickySymbols)) continue;
    // Asked only once the symbol is known to be there, since the call changes the list.
    if (!info.ignorePaylines && !FollowPaylines(item.id, column)) continue;
    if (item.count != 0) return item.count;
    break;
  }
  return WildCount(info, reel);
}

int Slot6_ReelAccEffect::WildCount(const Rule& info, const Reel& reel) const {
  if (!info.includeWild) return 0;
  for (const SlotDataSymbolInfo& symbol : m_SlotModel->symbolInfoList()) {
    if (symbol.wild && ContainsSymbol(reel, symbol.id, info.enabledRows, /*includeSticky=*/false)) {
      return info.wildCount;
    }
  }
  return 0;
}

bool Slot6_ReelAccEffect::FollowPaylines(int symbolID, int column) {
  const auto showsSymbol = [&](int line) {
    const std::optional<int> row = RowOfPayline(line, column);
    return row && SymbolAt(column, *row).ID() == symbolID;
  };
  if (column > 0) {
    std::erase_if(m_PaylineIndexList, [&](int line) { return !showsSymbol(line); });
    return !m_PaylineIndexList.empty();
  }
  const size_t followed = m_PaylineIndexList.size();
  for (int line = 0; line < m_SlotModel->paylines.size(); ++line) {
    if (showsSymbol(line)) m_PaylineIndexList.push_back(line);
  }
  // Another symbol or rule may have added lines before, so growth is the test, not whether the
  // list is empty.
  return m_PaylineIndexList.size() > followed;
}

}  // namespace lumora
