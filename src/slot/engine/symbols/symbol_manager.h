#pragma once

#include <map>

#include "framework/pools/object_pool_group.h"
#include "framework/singletons/singleton.h"
#include "slot/engine/model/slot_data_info.h"
#include "slot/engine/symbols/symbol.h"

namespace lumora {

// One pool for each symbol id. A small slot that runs above a game keeps a set of its own and hands
// it to its reels (`ReelController::UseSymbolPools`), which leaves the game's untouched.
class SymbolPools : public Object {
 public:
  static constexpr int kDefaultPreloadCount = 5;

  // Replaces the pools. An id that is listed twice is a fault.
  void Init(const SharedList<SlotDataSymbolInfo>& definitions,
            int preloadingCount = kDefaultPreloadCount);
  // An active symbol, initialised from its definition. An id without one is a fault.
  Symbol& Get(int id);
  void Return(const Ref<Symbol>& symbol);
  const SharedList<SlotDataSymbolInfo>& GetSymbolInfoArray() const { return m_SymbolInfoArr; }
  // Destroys the idle symbols and forgets the pools.
  void ReleasePools();

 private:
  struct Kind {
    SlotDataSymbolInfo definition;
    ObjectPool<Symbol>* pool;  // Of `m_ObjectPoolGroup`, found once rather than by name each time.
  };

  ObjectPoolGroup<Symbol> m_ObjectPoolGroup;
  std::map<int, Kind> m_InfoDic;
  SharedList<SlotDataSymbolInfo> m_SymbolInfoArr;
};

// The pools of the game that is being played.
class SymbolManager final : public SymbolPools, public Koa::Singleton<SymbolManager> {
 public:
  void Release() override;

 private:
  friend Singleton;
  SymbolManager() = default;
};

}  // namespace lumora
