#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "framework/widgets/list_event_trigger.h"
#include "platform/templates/bound_event.h"

namespace lumora {

class ScrollView;

class ISingleListView {
 public:
  virtual int NumberOfItems() = 0;
  virtual void ItemForIndex(int index, Node& view) = 0;

 protected:
  ~ISingleListView() = default;
};

// Lines items up in the content of the `ScrollView` on its node, and keeps only those in sight
// active. The content and the items have their anchors and pivots at the centre.
//
// An *offset* is how far the content is scrolled from its start: left or top.
class ListView : public Component, public DragHandler, public PointerPressHandler {
 public:
  enum class DirectionType { HORIZONTAL, VERTICAL };
  enum class ListType {
    MULTI,   // Each item is a node of its own.
    SINGLE,  // A few copies of `baseItem` take turns.
  };
  // After a drag: coast, snap to the item where coasting would end, or turn one page.
  enum class MovementType { NORMAL, MAGNETIC, PAGE };
  enum class State { IDLE, MOVE, DRAG };
  // Whether an item comes to rest at the view's leading edge or at its centre.
  enum class Pivot { DEFAULT, CENTER };

  Event<int> EventChangeMagneticFirstIndex;
  Event<> EventBeginDrag;
  Event<> EventEndDrag;
  BoundEvent<int, Node&> singleListViewEvent;  // Asks for a recycled view to be filled.
  // A page turn has no pointer event, and a recycled item out of sight no node.
  BoundEvent<int, Ref<Node>, ListViewEventTriggerType, const PointerEvent*> triggerEvent;
  BoundEvent<State> stateEvent;

  Ref<Node> baseItem;
  int itemNumber = 0;  // The recycled items that the list is built with.
  MovementType movementType = MovementType::NORMAL;
  float scrollSensitivity = 10;  // The pixels of a final flick that turn a page.
  float movementDuration = 0.3f;
  bool UseAutoUpdateSizeAndPosition = false;

  ListType listType() const { return m_listType; }
  void SetListType(ListType type);  // Another type destroys all items.
  DirectionType direction() const { return m_direction; }
  void SetDirection(DirectionType direction);
  const Ref<ScrollView>& scrollRect() const { return m_scrollView; }
  State state() const { return m_state; }

  // For fixed items only. Removing one destroys it.
  void AddMultiItem(Node& item) { AddMultiItem(item, Count()); }
  void AddMultiItem(Node& item, int index);
  void RemoveMultiItem(int index);
  void RemoveMultiItem(const Node& item);
  void RemoveMultiItemAll();
  // For recycled items only.
  void SetSingleItemNumber(int number);

  // The index is clamped. A move of no duration holds the content until the next drag or move.
  void MoveTo(int index, float duration, Pivot movePivot = Pivot::DEFAULT, bool force = false);
  void JumpTo(int index, Pivot movePivot = Pivot::DEFAULT) { MoveTo(index, 0, movePivot); }
  void JumpToFirst() { JumpTo(0); }
  void JumpToEnd() { JumpTo(Count() - 1); }
  // These put the content at the anchored position -`value`, whatever the pivot.
  void MoveTo(float value, float duration, Pivot movePivot = Pivot::DEFAULT);
  void JumpTo(float value, Pivot movePivot = Pivot::DEFAULT) { MoveTo(value, 0, movePivot); }

  // `CENTER` leaves margins, so that the first and the last item can be centred too.
  void SetPivot(Pivot pivot);
  void UpdateSizeAndPosition();

  int Count() const { return static_cast<int>(m_itemInfoList.size()); }
  int GetIndex() const { return m_currentIndex; }
  Ref<Node> GetItem(int index) const;
  int GetItemIndex(const Node& view) const;  // This and the next two give -1 for none.
  int GetFirstActiveIndex() const;
  int GetLastActiveIndex() const;
  std::vector<int> GetActiveIndexArray() const;
  int GetActiveItemCount() const { return static_cast<int>(GetActiveIndexArray().size()); }
  bool IsFirst() const;
  bool IsLast() const;

  void ExcuteTriggerEvent(int index, ListViewEventTriggerType triggerType,
                          const PointerEvent* eventData);

  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override { m_blockEvent = false; }

  void Bind(Binder& b) override;

 protected:
  void OnCreate() override;
  void OnStart() override { UpdateSizeAndPosition(); }

 private:
  struct ItemInfo {
    Ref<Node> itemRect;  // None for a recycled item out of sight.
    Vec2 position{};
    Vec2 prevSize{};

    Vec2 Size() const { return itemRect ? itemRect->Size() : prevSize; }
  };
  struct Move {
    Vec2 from;
    Vec2 to;
    float duration;
    float elapsed;
  };

  void OnFrame() override;
  void Build();
  void StartMove(Vec2 to, float duration);
  void StepMove();
  void ShowItemsInSight();
  void GiveView(int index);
  void TakeViewBack(ItemInfo& item);
  void UpdateState();
  void SnapToRest();
  void TurnPage(float flick);

  Node& Content() const;
  int Axis() const { return m_direction == DirectionType::HORIZONTAL ? 0 : 1; }
  // The way the content moves as the offset grows.
  float Sign() const { return m_direction == DirectionType::HORIZONTAL ? -1 : 1; }
  bool HasItem(int index) const { return index >= 0 && index < Count(); }
  float ItemLength(int index) const { return m_itemInfoList[index].Size()[Axis()]; }
  float ViewLength() const { return GetNode().Size()[Axis()]; }
  float ScrollRange() const;
  float OffsetAt(float contentPosition) const;
  float Offset() const;
  float LeadingOffset(int index) const;
  int ItemAt(float offset) const;

  ListType m_listType = ListType::MULTI;
  DirectionType m_direction = DirectionType::HORIZONTAL;
  Pivot m_listPivot = Pivot::DEFAULT;
  Ref<ScrollView> m_scrollView;
  std::vector<ItemInfo> m_itemInfoList;
  std::deque<Ref<Node>> m_idleSingleItemList;
  float m_leadingMargin = 0;

  int m_currentIndex = -1;
  State m_state = State::IDLE;
  std::optional<Move> m_move;
  bool m_dragging = false;
  bool m_blockEvent = false;
  float m_lastDragCoordinate = 0;
  float m_flickStart = 0;  // Where the pointer was a frame ago: a flick is the last frame's way.
  Vec2 m_startVelocity{};  // At the last release.
};

}  // namespace lumora
