#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/base/color.h"
#include "platform/scene/node.h"
#include "slot/engine/symbols/symbol_state.h"

namespace lumora {

class Skeleton;
class Sprite;

// One look of a symbol: a child node, and how to show it. Several looks may share a node.
class SymbolStateDisplayItem {
 public:
  void Bind(Binder& b);

  // Finds the renderers, and takes the order and depth that the item does not set from them.
  void Prepare();
  void Show();
  void SetSortingOrder(int order);

  bool overwrite = false;  // Shown on top of the present look, instead of in its place.
  Ref<Node> sceneObject;
  Ref<Skeleton> skeletonAnimation;
  Color color;  // Of the node's sprites.
  bool useSkeleton = false;
  std::string skeletonAnimationName;
  bool skeletonLoop = false;
  bool useSkeletonMask = false;  // Without it the skeleton reaches out of the reels' mask.
  bool changeLocalZ = false;
  float localZ = 0;
  bool useSortingOrder = false;
  int sortingOrder = 0;
  int defaultSortingOrder = 0;

 private:
  void PlaySkeleton();

  Ref<Skeleton> m_SkeletonAnim;
  std::vector<Ref<Sprite>> m_SpriteRenderer;
};

struct SymbolStateDisplayInfo {
  SymbolState state = SymbolState::NORMAL;
  int sceneObjectLength = 0;
  std::vector<SymbolStateDisplayItem> itemList;  // By sub-index; the last serves for those beyond.

  void Bind(Binder& b);
};

// Shows the state of the `Symbol` on its node. A state without a look leaves the last one on.
class SymbolStateDisplay : public Component {
 public:
  void Bind(Binder& b) override;

  // The present look and every later one are drawn at this order.
  void SetForceSortingOrder(int order);

  // Of two entries for one state, the later holds.
  std::vector<SymbolStateDisplayInfo> m_SymbolDisplayList;

 protected:
  void OnCreate() override;

 private:
  void Show(SymbolParam param);
  SymbolStateDisplayInfo* InfoOf(SymbolState state);
  void HideAllBut(const Node& shown);
  void ApplySortingOrder();

  // Appended to the list, so that a template can add looks to those that it inherits.
  std::vector<SymbolStateDisplayInfo> m_addedLooks;
  std::vector<Ref<Node>> m_lookNodes;  // Each once.
  // The entry that holds for each of the states that `SymbolState` names, by its number, found once
  // the list is complete: a symbol changes its state several times each time it scrolls past.
  static constexpr size_t kNamedStates = 17;
  std::array<SymbolStateDisplayInfo*, kNamedStates> m_infoOfState{};
  SymbolStateDisplayItem* m_CurrentItemInfo = nullptr;
  bool m_UseForceSortingOrder = false;
  int m_ForceSortingOrder = 0;
};

}  // namespace lumora
