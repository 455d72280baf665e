/*
 * Waits for the symbol on its node to be given a reel, then copies the order listed for that reel
 * to all the renderers. Nothing is applied at creation.
 */
#include "slot/engine/symbols/symbol_sorting_order.h"

#include <algorithm>

#include "platform/render/renderer.h"
#include "platform/templates/binder.h"
#include "slot/engine/symbols/symbol.h"

namespace lumora {

LUMORA_COMPONENT(SymbolSortingOrder);

void SymbolSortingOrder::OrderInfo::Bind(Binder& b) {
  b.Field("reelIndex", reelIndex);
  b.Field("sortingOrder", sortingOrder);
}

void SymbolSortingOrder::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("spriteRenderers", spriteRenderers);
  b.Field("OrderInfoList", OrderInfoList);
}

void SymbolSortingOrder::OnCreate() {
  GetNode().Get<Symbol>()->OnChangeReel.Subscribe(this, &SymbolSortingOrder::OnChangeReel);
}

void SymbolSortingOrder::OnChangeReel(int reelIndex) {
  // If a reel is listed twice, the first entry counts. An unlisted reel leaves the order that the
  // previous one gave.
  const auto info = std::ranges::find(OrderInfoList, reelIndex, &OrderInfo::reelIndex);
  if (info == OrderInfoList.end()) return;
  for (const Ref<Renderer>& renderer : spriteRenderers) renderer->sortingOrder = info->sortingOrder;
}

}  // namespace lumora
