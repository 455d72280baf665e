/*
 * Keeps one column's symbols in a list that starts at the lowest hidden row, and its sticky
 * symbols in a separate map keyed by row. Methods that take a row convert it with `PositionOf`
 * before they reach the list. Symbols are borrowed: `TakeSymbol` gets them from the pools, and
 * they go back when they are replaced, removed or cleared by `Init`. Motion is left to the spin
 * component that `Init` finds and initialises.
 */
#include "slot/engine/reels/reel.h"

#include <algorithm>

#include "platform/templates/binder.h"
#include "slot/engine/symbols/symbol_manager.h"

namespace lumora {

LUMORA_COMPONENT(Reel);

void Reel::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("m_SymbolSize", m_SymbolSize);
  b.Field("m_ActiveSymbolCount", m_ActiveSymbolCount);
  b.Field("m_ExtraSymbolCount", m_ExtraSymbolCount);
}

// With 3 visible rows and 1 hidden row on each side, `m_symbolCount` is 3 + 2 * 1 = 5. The spin is
// initialised last because it reads the symbol size and the visible count from this reel, and
// symbols created from then on are stamped with `m_index`.
void Reel::Init(int index) {
  for (const Ref<Symbol>& symbol : std::exchange(m_SymbolList, {})) Pools().Return(symbol);
  RemoveAllStickySymbols();
  m_index = index;
  m_symbolCount = m_ActiveSymbolCount + 2 * m_ExtraSymbolCount;
  m_ReelSpin = GetNode().Get<BaseReelSpin>();
  if (m_ReelSpin) m_ReelSpin->Init();
}

void Reel::UseSymbolPools(SymbolPools& pools) { m_ownPools = Ref<SymbolPools>(pools); }

// Looked up at every call, so changing the pools while symbols are out would send them back to
// pools they did not come from.
SymbolPools& Reel::Pools() const { return m_ownPools ? **m_ownPools : SymbolManager::Instance(); }

void Reel::StartSpin() {
  if (m_ReelSpin) m_ReelSpin->StartSpin();
}

void Reel::StopSpin(bool forceStop, float overTime) { StopSpin(0, false, forceStop, overTime); }

void Reel::StopSpin(int nudgeIndex, bool nudgeImmediately, bool forceStop, float overTime) {
  if (m_ReelSpin) m_ReelSpin->StopSpin(nudgeIndex, nudgeImmediately, forceStop, overTime);
}

void Reel::StartNudge() {
  if (m_ReelSpin) m_ReelSpin->StartNudge();
}

Symbol& Reel::GetSymbol(int index, bool includeSticky) const {
  return GetSymbolIncludeExtraSymbols(PositionOf(index), includeSticky);
}

// The map is keyed by row and the list by position: with 1 hidden row below, position 3 looks for
// a sticky symbol at row 2.
Symbol& Reel::StickyOrOwn(int position) const {
  const auto sticky = m_StickySymbolDic.find(position - m_ExtraSymbolCount);
  if (sticky != m_StickySymbolDic.end()) return *sticky->second;
  return *m_SymbolList[position];
}

Ref<Symbol> Reel::FindSymbol(int index, bool includeSticky) const {
  return m_SymbolList.Has(PositionOf(index)) ? &GetSymbol(index, includeSticky) : nullptr;
}

bool Reel::ContainSymbol(int symbolID, bool includeSticky) const {
  for (int row = 0; row < m_ActiveSymbolCount; ++row) {
    if (GetSymbol(row, includeSticky).ID() == symbolID) return true;
  }
  return false;
}

bool Reel::ContainSymbolIncludeExtraSymbols(int symbolID, bool includeSticky) const {
  for (int position = 0; position < m_ActiveSymbolCount; ++position) {
    if (GetSymbolIncludeExtraSymbols(position, includeSticky).ID() == symbolID) return true;
  }
  return false;
}

// Compares identity, not id, and only with the reel's own symbols, so a sticky symbol gives -1.
int Reel::GetSymbolIndex(const Symbol& symbol) const {
  for (int row = 0; row < m_ActiveSymbolCount; ++row) {
    if (&GetSymbol(row) == &symbol) return row;
  }
  return -1;
}

Symbol& Reel::TakeSymbol(int id, int reelStripsIndex) {
  Symbol& symbol = Pools().Get(id);
  symbol.reelStripsIndex = reelStripsIndex;
  symbol.SetReelIndex(m_index);
  return symbol;
}

// The caller has to give the node its parent and place. Inserting at the front moves every other
// symbol up by one position.
Symbol& Reel::CreateSymbol(int reelStripsIndex, bool insertFirstIndex) {
  const ReelStripsSymbolInfo entry = m_ReelStrips.GetInfo(reelStripsIndex);
  Symbol& symbol = TakeSymbol(entry.id, reelStripsIndex);
  symbol.SetValue(entry.value);
  std::vector<Ref<Symbol>>& symbols = m_SymbolList.Edit();
  symbols.insert(insertFirstIndex ? symbols.begin() : symbols.end(), symbol);
  return symbol;
}

void Reel::DestroySymbol(Symbol& symbol) {
  // A symbol is listed once, and the one that leaves is at an end.
  std::vector<Ref<Symbol>>& symbols = m_SymbolList.Edit();
  if (const auto found = std::ranges::find(symbols, &symbol); found != symbols.end()) {
    symbols.erase(found);
  }
  Pools().Return(symbol);
}

Symbol& Reel::SetSymbol(int index, int id) {
  return SetSymbolIncludeExtraSymbols(PositionOf(index), id);
}

Symbol& Reel::SetSymbolIncludeExtraSymbols(int index, int id) {
  if (id <= 0) return SetSymbolIncludeExtraSymbolsWithReelStripsIndex(index, 0);
  // `ReplaceSymbol` takes a row, so the position is turned back: position 3 with 1 hidden row is
  // row 2.
  return ReplaceSymbol(index - m_ExtraSymbolCount, id);
}

Symbol& Reel::SetSymbolWithReelStripsIndex(int index, int reelStripsIndex) {
  return SetSymbolIncludeExtraSymbolsWithReelStripsIndex(PositionOf(index), reelStripsIndex);
}

Symbol& Reel::SetSymbolIncludeExtraSymbolsWithReelStripsIndex(int index, int reelStripsIndex) {
  return Replace(index, m_ReelStrips.GetInfo(reelStripsIndex).id,
                 m_ReelStrips.CalcIndex(reelStripsIndex));
}

// The new symbol takes over the strip index of the one it replaces, so its id changes but not its
// place on the strip.
Symbol& Reel::ReplaceSymbol(int index, int id) {
  return Replace(PositionOf(index), id, GetSymbol(index).reelStripsIndex);
}

// The old symbol goes back to the pool last. Its node is still needed for the parent, position and
// rotation, and while it is out the pool cannot hand out the same object as its own replacement.
Symbol& Reel::Replace(int position, int id, int reelStripsIndex) {
  const Node& old = m_SymbolList[position]->GetNode();
  Symbol& symbol = TakeSymbol(id, reelStripsIndex);
  Node& node = symbol.GetNode();
  node.SetParent(old.Parent());
  node.SetLocalPosition(old.LocalPosition());
  node.SetLocalRotation(old.LocalRotation());
  Pools().Return(std::exchange(m_SymbolList[position], symbol));
  return symbol;
}

// The test gets the row, which is negative below the window, and the symbol that would be changed,
// so with sticky symbols included an id is compared with the sticky one. An empty `other` leaves
// the unselected symbols as they are.
void Reel::SetStates(const std::function<bool(int row, const Symbol&)>& isSelected,
                     SymbolParam target, std::optional<SymbolParam> other,
                     bool ignoreStickySymbols) {
  for (int position = 0; position < m_SymbolList.size(); ++position) {
    Symbol& symbol = GetSymbolIncludeExtraSymbols(position, !ignoreStickySymbols);
    const bool selected = isSelected(position - m_ExtraSymbolCount, symbol);
    if (const std::optional<SymbolParam> param = selected ? target : other) {
      symbol.SetState(param->state, param->index);
    }
  }
}

namespace {

// Holds the list by reference, which is enough because `SetStates` finishes before the caller's
// list goes away. Row -1 selects the first hidden row below the window.
auto InRows(const std::vector<int>& rows) {
  return [&rows](int row, const Symbol&) { return std::ranges::count(rows, row) > 0; };
}

// Hidden rows never match, so they take the other state when one is given.
auto VisibleWithId(const Reel& reel, int id) {
  return [&reel, id](int row, const Symbol& symbol) {
    return row >= 0 && row < reel.activeSymbolCount() && symbol.ID() == id;
  };
}

}  // namespace

void Reel::SetAllSymbolsState(SymbolState state, bool ignoreStickySymbols, int index) {
  SetStates([](int, const Symbol&) { return true; }, {state, index}, {}, ignoreStickySymbols);
}

void Reel::SetAllSymbolsState(const std::vector<int>& symbolIndexList, SymbolState state,
                              bool ignoreStickySymbols, int index) {
  SetStates(InRows(symbolIndexList), {state, index}, {}, ignoreStickySymbols);
}

void Reel::SetAllSymbolsState(const std::vector<int>& symbolIndexList, SymbolState targetState,
                              SymbolState otherState, bool ignoreStickySymbols, int index,
                              int otherIndex) {
  SetStates(InRows(symbolIndexList), {targetState, index}, SymbolParam{otherState, otherIndex},
            ignoreStickySymbols);
}

void Reel::SetAllSymbolsState(int symbolID, SymbolState state, bool ignoreStickySymbols,
                              int index) {
  SetStates(VisibleWithId(*this, symbolID), {state, index}, {}, ignoreStickySymbols);
}

void Reel::SetAllSymbolsState(int symbolID, SymbolState targetState, SymbolState otherState,
                              bool ignoreStickySymbols, int index, int otherIndex) {
  SetStates(VisibleWithId(*this, symbolID), {targetState, index},
            SymbolParam{otherState, otherIndex}, ignoreStickySymbols);
}

Ref<Symbol> Reel::AddStickySymbol(int index) {
  return AddStickySymbol(index, GetSymbol(index).ID(), /*overwrite=*/false);
}

Ref<Symbol> Reel::AddStickySymbol(int index, Vec2 pos, bool isLocalPosition) {
  return AddStickySymbol(index, GetSymbol(index).ID(), pos, /*overwrite=*/false, isLocalPosition);
}

Ref<Symbol> Reel::AddStickySymbol(int index, int symbolID, bool overwrite) {
  const Vec2 pos(GetSymbol(index).GetNode().WorldPosition());
  return AddStickySymbol(index, symbolID, pos, overwrite, /*isLocalPosition=*/false);
}

Ref<Symbol> Reel::AddStickySymbol(int index, int symbolID, Vec2 pos, bool overwrite,
                                  bool isLocalPosition) {
  if (IsStickySymbol(index) && !overwrite) return nullptr;
  RemoveStickySymbol(index);

  const Symbol& beneath = GetSymbol(index);
  Symbol& sticky = TakeSymbol(symbolID, beneath.reelStripsIndex);
  Node& node = sticky.GetNode();
  // Hangs on the reel's node and not on the symbol beneath, so it stays when that symbol scrolls
  // on or is destroyed.
  node.SetParent(GetNode());
  node.SetLocalRotation(beneath.GetNode().LocalRotation());
  const Vec3 place(pos, beneath.GetNode().WorldPosition().z);
  if (isLocalPosition) {
    node.SetLocalPosition(place);
  } else {
    node.SetWorldPosition(place);
  }
  sticky.SetState(SymbolState::STICKY);
  return m_StickySymbolDic[index] = sticky;
}

void Reel::RemoveStickySymbol(int index) {
  // Extracting drops the entry first, so the map does not keep a symbol that is back in its pool.
  // A row without one is left alone.
  if (auto removed = m_StickySymbolDic.extract(index)) Pools().Return(removed.mapped());
}

void Reel::RemoveAllStickySymbols() {
  for (const auto& [row, sticky] : std::exchange(m_StickySymbolDic, {})) Pools().Return(sticky);
}

int Reel::GetStickySymbolIndex(const Symbol& stickySymbol) const {
  for (const auto& [row, sticky] : m_StickySymbolDic) {
    if (sticky == &stickySymbol) return row;
  }
  return -1;
}

}  // namespace lumora
