/*
 * Keeps the state of one list row: which entry it shows and at which slot. The list calls `Assign`
 * to place and fill a row and `Hide` to put it aside.
 */
#include "app/framework/lists/infinity_base_item.h"

#include "app/framework/lists/infinity_scroll_view.h"
#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(InfinityBaseItem);

void InfinityBaseItem::Bind(Binder& b) {
  Component::Bind(b);
  b.Handler("TriggerEvent", &InfinityBaseItem::TriggerEvent);
}

float InfinityBaseItem::Width() const { return GetNode().Size().x; }
float InfinityBaseItem::Height() const { return GetNode().Size().y; }

void InfinityBaseItem::SetPosition(Vec3 position) { GetNode().SetLocalPosition(position); }

void InfinityBaseItem::Remove(Callback<InfinityBaseItem&> callback) {
  // Here the row goes at once. An override that animates must make the callback itself when it is
  // finished, as the list reuses the row only then.
  Hide();
  callback(*this);
}

void InfinityBaseItem::Assign(InfinityScrollView& list, int index, int location) {
  m_list = list;
  if (index == m_index && location == m_location) return;
  m_index = index;
  m_location = location;
  SetNodeActive(true);
  UpdateItem();
}

void InfinityBaseItem::Hide() {
  SetNodeActive(false);
  // No entry has this index, so the next `Assign` can't take the row for already filled and skips
  // nothing.
  m_index = kUnplaced;
}

}  // namespace lumora
