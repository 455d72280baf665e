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
    if (!m_InfoDic.emplace(definition.id, definition).second) {
      throw Fault("The symbol " + id + " is defined twice");
    }
    m_ObjectPoolGroup.AddObjectPool(id, definition.symbol, preloadingCount);
  }
}

Symbol& SymbolPools::Get(int id) {
  const auto definition = m_InfoDic.find(id);
  if (definition == m_InfoDic.end()) throw Fault("There is no symbol " + std::to_string(id));
  Symbol& symbol = *m_ObjectPoolGroup.Get(std::to_string(id));
  symbol.Init(definition->second);
  return symbol;
}

void SymbolPools::Return(const Ref<Symbol>& symbol) {
  if (symbol) m_ObjectPoolGroup.Return(std::to_string(symbol->ID()), symbol);
}

void SymbolPools::ReleasePools() {
  m_ObjectPoolGroup.Release();
  m_ObjectPoolGroup = {};
}

void SymbolManager::Release() {
  Singleton::Release();
  ReleasePools();
}

}  // namespace lumora
