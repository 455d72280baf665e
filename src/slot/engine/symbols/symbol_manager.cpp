/*
 * Hands out symbols by id from one pool per definition. `Init` fills a map from id to definition
 * and pool, `Get` initialises what it takes from the pool, and `Return` finds the way back through
 * the symbol's own id.
 */
#include "slot/engine/symbols/symbol_manager.h"

#include <string>

namespace lumora {

void SymbolPools::Init(const SharedList<SlotDataSymbolInfo>& definitions, int preloadingCount) {
  ReleasePools();
  m_InfoDic.clear();
  m_SymbolInfoArr = definitions;
  for (const SlotDataSymbolInfo& definition : definitions) {
    const std::string id = std::to_string(definition.id);
    if (!definition.symbol) throw Fault("The symbol " + id + " has no template");
    // The entry goes in without a pool first, so that a repeated id is caught before a second pool
    // is added under the same name.
    const auto [kind, added] = m_InfoDic.try_emplace(definition.id, definition, nullptr);
    if (!added) throw Fault("The symbol " + id + " is defined twice");
    m_ObjectPoolGroup.AddObjectPool(id, definition.symbol, preloadingCount);
    kind->second.pool = m_ObjectPoolGroup.Find(id);
  }
}

Symbol& SymbolPools::Get(int id) {
  const auto kind = m_InfoDic.find(id);
  if (kind == m_InfoDic.end()) throw Fault("There is no symbol " + std::to_string(id));
  // Released pools give none, as an unknown name did.
  const Ref<Symbol> taken = kind->second.pool ? kind->second.pool->Get() : nullptr;
  Symbol& symbol = *taken;
  symbol.Init(kind->second.definition);
  return symbol;
}

void SymbolPools::Return(const Ref<Symbol>& symbol) {
  if (!symbol) return;
  const auto kind = m_InfoDic.find(symbol->ID());
  // A symbol with an unknown id, or one that comes back after the pools were released, is left as
  // it is.
  if (kind != m_InfoDic.end() && kind->second.pool) kind->second.pool->Return(symbol);
}

void SymbolPools::ReleasePools() {
  m_ObjectPoolGroup.Release();
  m_ObjectPoolGroup = {};
  // These pointers lead into the group that was just replaced. The definitions stay.
  for (auto& [id, kind] : m_InfoDic) kind.pool = nullptr;
}

void SymbolManager::Release() {
  Singleton::Release();
  ReleasePools();
}

}  // namespace lumora
