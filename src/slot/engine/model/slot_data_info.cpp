/*
 * Names the fields of a game's data file for the binder and answers the few questions that the
 * data alone can settle. Each Bind pairs members with field names, and the outer ones hand over
 * whole lists of the smaller records. The role and anticipation queries only read what was bound.
 * Copies of these records share their lists, so Clone is the way to get data that can be changed
 * without touching the original.
 */
#include "slot/engine/model/slot_data_info.h"

#include "platform/templates/binder.h"
#include "slot/engine/symbols/symbol.h"

namespace lumora {
namespace {

// An index outside the flags counts as not set: with three flags, both -1 and 3 give false.
bool IsSet(const std::vector<bool>& flags, int index) {
  return index >= 0 && index < std::ssize(flags) && flags[index];
}

}  // namespace

void SlotDataGeneralActiveRowInfo::Bind(Binder& b) { b.Field("list", list); }

void SlotDataGeneralInfo::Bind(Binder& b) {
  b.Field("kind", kind);
  b.Field("name", name);
  b.Field("version", version);
  b.Field("reelRowCount", reelRowCount);
  b.Field("reelColumnCount", reelColumnCount);
  b.Field("orientation", orientation);
  b.Field("includeSlotUI", includeSlotUI);
  b.Field("activeRows", activeRows);
  b.Field("properties", properties);
}

// The switch has no default, so a compiler can warn when a new role lacks a case. The final return
// is reached only by a value that is none of the enumerators.
bool SlotDataSymbolInfo::Has(SymbolRole role) const {
  switch (role) {
    case SymbolRole::Scatter: return scatter;
    case SymbolRole::Wild: return wild;
    case SymbolRole::Multiply: return multiply;
    case SymbolRole::Jackpot: return jackpot;
    case SymbolRole::Extra: return extra;
    case SymbolRole::Blank: return blank;
  }
  return false;
}

void SlotDataSymbolInfo::Bind(Binder& b) {
  b.Field("id", id);
  b.Field("symbol", symbol);
  b.Field("ignoreUD", ignoreUD);
  b.Field("scatter", scatter);
  b.Field("wild", wild);
  b.Field("multiply", multiply);
  b.Field("jackpot", jackpot);
  b.Field("extra", extra);
  b.Field("blank", blank);
}

void SlotDataReelStrips::Bind(Binder& b) {
  b.Field("id", id);
  b.Field("symbolIdList", symbolIdList);
}

void SlotDataReelAccSymbolItem::Bind(Binder& b) {
  b.Field("id", id);
  b.Field("count", count);
}

// An empty list enables no reel, the reverse of `activeRows`, where empty means that every row is
// in play.
bool SlotDataReelAccelerationEffectInfo::EnablesColumn(int column) const {
  return IsSet(enabledColumns, column);
}

bool SlotDataReelAccelerationEffectInfo::EnablesRow(int row) const {
  return IsSet(enabledRows, row);
}

void SlotDataReelAccelerationEffectInfo::Bind(Binder& b) {
  b.Field("itemLength", itemLength);
  b.Field("itemList", itemList);
  b.Field("enabledColumns", enabledColumns);
  b.Field("enabledRows", enabledRows);
  b.Field("accStartCount", accStartCount);
  b.Field("ignoreSequence", ignoreSequence);
  b.Field("delayTime", delayTime);
  b.Field("effectObject", effectObject);
  b.Field("includeWild", includeWild);
  b.Field("wildCount", wildCount);
  b.Field("ignorePaylines", ignorePaylines);
  b.Field("ignoreMultipleSymbols", ignoreMultipleSymbols);
}

void SlotDataMysterySymbols::Bind(Binder& b) {
  b.Field("id", id);
  b.Field("symbolIdCount", symbolIdCount);
  b.Field("symbolIdList", symbolIdList);
}

void SlotDataCheatkey::Bind(Binder& b) {
  b.Field("name", name);
  b.Field("type", type);
}

SlotDataInfo SlotDataInfo::Clone() const {
  // The initializers go by position, so their order must stay that of the members in the struct. A
  // list that is absent stays absent in the clone.
  SlotDataInfo clone{general,
                     symbolList.Clone(),
                     reelAccEffectList.Clone(),
                     reelStripList.Clone(),
                     predefineSpins.Clone(),
                     mysterySymbolList.Clone(),
                     cheatkeyList.Clone()};
  // Copying `general` copies only the handle of its list. Without this line, a row changed through
  // the clone would change in the original too.
  clone.general.activeRows = general.activeRows.Clone();
  return clone;
}

void SlotDataInfo::Bind(Binder& b) {
  b.Field("general", general);
  b.Field("symbolList", symbolList);
  b.Field("reelAccEffectList", reelAccEffectList);
  b.Field("reelStripList", reelStripList);
  b.Field("predefineSpins", predefineSpins);
  b.Field("mysterySymbolList", mysterySymbolList);
  b.Field("cheatkeyList", cheatkeyList);
}

}  // namespace lumora
