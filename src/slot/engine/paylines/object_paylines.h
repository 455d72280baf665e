#pragma once

#include <map>
#include <optional>
#include <utility>

#include "framework/pools/object_pool.h"
#include "slot/engine/paylines/paylines_interface.h"

namespace lumora {

// Puts a marker on each cell that was hit. Lines through one cell share its marker.
class ObjectPaylines : public Component, public IPaylines {
 public:
  void Bind(Binder& b) override;

  void Init(ReelController& reelController, const PaylineList& paylineList) override;
  void Draw(int lineIndex, int length, bool clear) override;
  // Marks cells that belong to no line.
  void Draw(const RowsByReel& posList, bool clear);
  void Clear() override;

  Ref<Node> m_TargetObject;

 protected:
  void OnDestroy() override;

  // Called for a cell that has no marker yet.
  virtual void PlaceMarker(Node& marker, SymbolCoord cell);

  Ref<ReelController> m_ReelController;
  PaylineList m_PaylineList;

 private:
  void Mark(SymbolCoord cell);

  std::optional<ObjectPool<Component>> m_ObjectPool;
  std::map<std::pair<int, int>, Ref<Component>> m_ObjectDic;  // By reel and row.
};

}  // namespace lumora
