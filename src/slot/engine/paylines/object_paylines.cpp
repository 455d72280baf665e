/*
 * Marks hit cells with pooled copies of a template node. Init must run before Draw, as it stores
 * the reels and lines and builds the pool. Both Draw overloads end in Mark, which keeps one marker
 * per cell in a map, and Clear hands the markers in that map back to the pool.
 */
#include "slot/engine/paylines/object_paylines.h"

#include "platform/templates/binder.h"
#include "slot/engine/reels/reel_controller.h"

namespace lumora {

// What the pool holds a marker's node by.
class PaylineMarker final : public Component {};

LUMORA_COMPONENT(PaylineMarker);
LUMORA_COMPONENT(ObjectPaylines);

void ObjectPaylines::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("m_TargetObject", m_TargetObject);
}

void ObjectPaylines::Init(ReelController& reelController, const PaylineList& paylineList) {
  Clear();
  m_ReelController = reelController;
  m_PaylineList = paylineList;
  if (m_ObjectPool) return;

  // Reel 0 stands for every reel: 5 reels showing 3 symbols give 15.
  const int cells = reelController.GetCount() * reelController.GetReel(0).activeSymbolCount();
  const auto create = [this]() -> Ref<Component> {
    return Instantiate(*m_TargetObject).Add<PaylineMarker>();
  };
  m_ObjectPool.emplace(cells, create, Ref<Node>(GetNode()));
}

void ObjectPaylines::OnDestroy() {
  if (m_ObjectPool) m_ObjectPool->Release();
}

void ObjectPaylines::Draw(int lineIndex, int length, bool clear) {
  if (clear) Clear();
  if (!m_PaylineList.Has(lineIndex)) return;
  const auto cells = CellsOfPayline(m_PaylineList, lineIndex, m_ReelController->GetCount());
  for (int i = 0; i < length && i < std::ssize(cells); ++i) Mark(cells[i]);
}

void ObjectPaylines::Draw(const RowsByReel& posList, bool clear) {
  if (clear) Clear();
  for (const SymbolCoord cell : CellsOf(posList)) {
    if (cell.col < m_ReelController->GetCount()) Mark(cell);
  }
}

void ObjectPaylines::Clear() {
  for (const auto& [cell, marker] : std::exchange(m_ObjectDic, {})) m_ObjectPool->Return(marker);
}

void ObjectPaylines::Mark(SymbolCoord cell) {
  // Looking up a new cell inserts an empty entry, which the reference then fills in place.
  Ref<Component>& marker = m_ObjectDic[{cell.col, cell.row}];
  if (marker) return;
  marker = m_ObjectPool->Get();
  PlaceMarker(marker->GetNode(), cell);
}

void ObjectPaylines::PlaceMarker(Node& marker, SymbolCoord cell) {
  const Node& symbol = m_ReelController->GetReel(cell.col).GetSymbol(cell.row).GetNode();
  marker.SetParent(GetNode());
  // Takes x and y from the symbol but keeps the marker's own depth.
  marker.SetWorldPosition({Vec2(symbol.WorldPosition()), marker.WorldPosition().z});
}

}  // namespace lumora
