/*
 * Turns each state change of a symbol into a visible look. `OnCreate` completes the list of looks,
 * prepares them and indexes them by state; from then on `Show` picks an item, hides the other
 * nodes unless the item is an overlay, and applies the sorting order last. The index and the
 * current item are plain pointers into the lists, so these must not grow or shrink after creation.
 */
#include "slot/engine/symbols/symbol_state_display.h"

#include <algorithm>

#include "platform/animation/skeleton.h"
#include "platform/render/sprite.h"
#include "platform/templates/binder.h"
#include "slot/engine/symbols/symbol.h"

namespace lumora {

void SymbolStateDisplayItem::Bind(Binder& b) {
  b.Field("overwrite", overwrite);
  b.Field("sceneObject", sceneObject);
  b.Field("skeletonAnimation", skeletonAnimation);
  b.Field("color", color);
  b.Field("useSkeleton", useSkeleton);
  b.Field("skeletonAnimationName", skeletonAnimationName);
  b.Field("skeletonLoop", skeletonLoop);
  b.Field("useSkeletonMask", useSkeletonMask);
  b.Field("changeLocalZ", changeLocalZ);
  b.Field("localZ", localZ);
  b.Field("useSortingOrder", useSortingOrder);
  b.Field("sortingOrder", sortingOrder);
  b.Field("defaultSortingOrder", defaultSortingOrder);
}

void SymbolStateDisplayItem::Prepare() {
  m_SpriteRenderer = sceneObject->GetAllInChildren<Sprite>();
  if (useSkeleton) {
    m_SkeletonAnim = sceneObject->GetInChildren<Skeleton>(Inactive::Include);
    if (!useSortingOrder) sortingOrder = m_SkeletonAnim->SortingOrder();
    for (const auto& bone :
         m_SkeletonAnim->GetNode().GetAllInChildren<Renderer>(Inactive::Include)) {
      bone->masked = useSkeletonMask;
    }
  } else if (!useSortingOrder && !m_SpriteRenderer.empty()) {
    sortingOrder = m_SpriteRenderer.front()->sortingOrder;
  }
  // From here on `localZ` is valid whether or not the item sets it, so `Show` can use it without
  // asking.
  if (!changeLocalZ) localZ = sceneObject->LocalPosition().z;
}

void SymbolStateDisplayItem::Show() {
  const Vec3 position = sceneObject->LocalPosition();
  // Depth and colour are set at every showing because another look that shares the node may have
  // left its own.
  if (position.z != localZ) sceneObject->SetLocalPosition({position.x, position.y, localZ});
  sceneObject->SetActive(true);
  for (const Ref<Sprite>& sprite : m_SpriteRenderer) {
    if (sprite) sprite->color = color;
  }
  if (useSkeleton) PlaySkeleton();
}

void SymbolStateDisplayItem::PlaySkeleton() {
  // An animation of length 0 is a still pose, so the skeleton is disabled for it, and enabled
  // again once an animation with a length is played.
  const bool isStill = m_SkeletonAnim->Play(skeletonAnimationName, skeletonLoop)->Length() == 0;
  m_SkeletonAnim->SetEnabled(!isStill);
  m_SkeletonAnim->AdvanceBy(0);
}

void SymbolStateDisplayItem::SetSortingOrder(int order) {
  sortingOrder = order;
  if (useSkeleton) return m_SkeletonAnim->SetSortingOrder(order);
  // Every sprite gets the same number, so differences in order between the sprites of one look are
  // lost.
  for (const Ref<Sprite>& sprite : m_SpriteRenderer) {
    if (sprite) sprite->sortingOrder = order;
  }
}

void SymbolStateDisplayInfo::Bind(Binder& b) {
  b.Field("state", state);
  b.Field("sceneObjectLength", sceneObjectLength);
  b.Field("itemList", itemList);
}

LUMORA_COMPONENT(SymbolStateDisplay);

void SymbolStateDisplay::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("m_SymbolDisplayList", m_SymbolDisplayList);
  b.Field("add", m_addedLooks);
}

void SymbolStateDisplay::OnCreate() {
  // Must be finished before the loop below takes addresses, since a growing vector moves its
  // entries. Added looks go to the end, and so win over inherited ones for the same state.
  for (SymbolStateDisplayInfo& added : std::exchange(m_addedLooks, {})) {
    m_SymbolDisplayList.push_back(std::move(added));
  }
  for (SymbolStateDisplayInfo& info : m_SymbolDisplayList) {
    if (info.itemList.empty()) throw Fault(GetNode().Path() + " has a state without a look");
    // The cast turns a negative number into a huge one, so a single comparison rejects both ends.
    if (const auto state = static_cast<size_t>(info.state); state < m_infoOfState.size()) {
      m_infoOfState[state] = &info;
    }
    for (SymbolStateDisplayItem& item : info.itemList) {
      item.Prepare();
      if (std::ranges::count(m_lookNodes, item.sceneObject) == 0) {
        m_lookNodes.push_back(item.sceneObject);
      }
    }
  }
  GetNode().Get<Symbol>()->OnChageState.Subscribe(this, &SymbolStateDisplay::Show);
  Show({SymbolState::NORMAL});
}

void SymbolStateDisplay::SetForceSortingOrder(int order) {
  m_UseForceSortingOrder = true;
  m_ForceSortingOrder = order;
  // Before a first look is shown, the order is only remembered, and `Show` applies it later.
  if (m_CurrentItemInfo) ApplySortingOrder();
}

void SymbolStateDisplay::Show(SymbolParam param) {
  SymbolStateDisplayInfo* const info = InfoOf(param.state);
  if (!info) return;

  const int last = static_cast<int>(info->itemList.size()) - 1;
  // With three items, index 5 gives the last and -1 the first. The list cannot be empty, as
  // `OnCreate` refuses such an entry.
  SymbolStateDisplayItem& item = info->itemList[std::clamp(param.index, 0, last)];
  // Goes through the nodes of all states, because overlays may have left several active at once.
  if (!item.overwrite) HideAllBut(*item.sceneObject);
  m_CurrentItemInfo = &item;
  item.Show();
  ApplySortingOrder();
}

SymbolStateDisplayInfo* SymbolStateDisplay::InfoOf(SymbolState state) {
  if (const auto number = static_cast<size_t>(state); number < m_infoOfState.size()) {
    return m_infoOfState[number];
  }
  // Searches from the back, so that the later of two entries holds here as it does in the table.
  const auto info = std::ranges::find(m_SymbolDisplayList.rbegin(), m_SymbolDisplayList.rend(),
                                      state, &SymbolStateDisplayInfo::state);
  return info == m_SymbolDisplayList.rend() ? nullptr : &*info;
}

void SymbolStateDisplay::HideAllBut(const Node& shown) {
  for (const Ref<Node>& node : m_lookNodes) {
    if (node && node != &shown && node->IsActiveSelf()) node->SetActive(false);
  }
}

void SymbolStateDisplay::ApplySortingOrder() {
  SymbolStateDisplayItem& item = *m_CurrentItemInfo;
  if (m_UseForceSortingOrder) {
    // The forced order is written into the item itself and replaces its own for good. Other items
    // take it over when they are next shown.
    item.useSortingOrder = true;
    item.sortingOrder = m_ForceSortingOrder;
  }
  if (item.useSortingOrder) item.SetSortingOrder(item.sortingOrder);
}

}  // namespace lumora
