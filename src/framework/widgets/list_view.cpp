/*
 * Lays items out along one axis, scrolls to them and shows those within the view. Layout fixes
 * each item's position and the content's size, and every scroll offset is derived from these. A
 * frame runs layout if asked for, then the current move, then visibility, then the state event,
 * each step relying on the one before. Fixed items are switched on and off, while recycled ones
 * borrow views from an idle queue. Drags cancel moves, and on release may start a new one that
 * snaps or turns a page.
 */
#include "framework/widgets/list_view.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "framework/extensions/rounding.h"
#include "platform/scene/clock.h"
#include "platform/templates/binder.h"
#include "platform/ui/scroll_view.h"

namespace lumora {
namespace {

// Content positions are rounded to multiples of this.
constexpr float kPositionStep = 0.01f;
constexpr float kEndTolerance = 1;
constexpr float kStillSpeed = 1e-6f;
constexpr float kStillReleaseSpeed = 1e-5f;
// Below this speed the predicted coasting counts as over.
constexpr float kRestingSpeed = 1;
constexpr float kShortestSnap = 0.1f;
constexpr int kUsualFrameRate = 60;

}  // namespace

void ListView::OnCreate() {
  Node& node = GetNode();
  m_scrollView = node.GetOrAdd<ScrollView>();
  // The content must exist before `Build`, which walks its children.
  if (!m_scrollView->content) {
    m_scrollView->content = node.ChildCount() > 0 ? node.Child(0) : Node::Create("Content", node);
  }
  SetDirection(m_direction);
  Build();
}

// Fixed items are adopted from the content's children. A recycled list clears the children and
// starts with no views.
void ListView::Build() {
  m_itemInfoList.clear();
  m_idleSingleItemList.clear();
  for (Node* child : Content().Children()) {
    if (m_listType == ListType::SINGLE) child->Destroy();
    // A child destroyed just now, here or in `SetListType`, may still be among the children and
    // must not become an item.
    if (!child->IsBeingDestroyed()) m_itemInfoList.push_back({.itemRect = child});
  }
  // Does nothing for fixed items, or for a count of 0.
  SetSingleItemNumber(itemNumber);
}

void ListView::SetListType(ListType type) {
  if (type == m_listType) return;
  m_listType = type;
  // With no current index, the next move by index is not skipped as already done.
  m_currentIndex = -1;
  for (Node* child : Content().Children()) child->Destroy();
  Build();
}

void ListView::SetDirection(DirectionType direction) {
  m_direction = direction;
  m_scrollView->horizontal = direction == DirectionType::HORIZONTAL;
  m_scrollView->vertical = direction == DirectionType::VERTICAL;
}

void ListView::AddMultiItem(Node& item, int index) {
  if (m_listType != ListType::MULTI) return;
  if (item.ParentOrNull() != &Content()) item.SetParent(Content());
  // An index out of range adds at the nearest end.
  m_itemInfoList.insert(m_itemInfoList.begin() + std::clamp(index, 0, Count()), {.itemRect = item});
  UpdateSizeAndPosition();
}

void ListView::RemoveMultiItem(int index) {
  if (m_listType != ListType::MULTI || !HasItem(index)) return;
  if (const Ref<Node> item = GetItem(index)) item->Destroy();
  m_itemInfoList.erase(m_itemInfoList.begin() + index);
  UpdateSizeAndPosition();
}

void ListView::RemoveMultiItem(const Node& item) {
  if (m_listType != ListType::MULTI) return;
  // A node that is not in the list gives -1, which the overload turns away.
  RemoveMultiItem(GetItemIndex(item));
  m_move.reset();
}

void ListView::RemoveMultiItemAll() {
  if (m_listType != ListType::MULTI) return;
  // The list is emptied first, so nothing run by `Destroy` finds a dying item in it.
  for (const ItemInfo& item : std::exchange(m_itemInfoList, {})) {
    if (item.itemRect) item.itemRect->Destroy();
  }
  m_currentIndex = -1;
  UpdateSizeAndPosition();
}

// Going from 5 to 3 sends the views of items 3 and 4 to the idle queue. Added items get no view
// yet, only the size of `baseItem`, which is enough for layout. `baseItem` must therefore be set
// before the count changes.
void ListView::SetSingleItemNumber(int number) {
  number = std::max(number, 0);
  if (m_listType != ListType::SINGLE || number == Count()) return;
  itemNumber = number;
  for (int i = number; i < Count(); ++i) TakeViewBack(m_itemInfoList[i]);
  m_itemInfoList.resize(number, {.prevSize = baseItem->Size()});
  UpdateSizeAndPosition();
}

// Turns an index into a content position. With a content of 1000 and a view of 400 the range is
// 600, so in a horizontal list offset 0 puts the content at +300 and offset 600 at -300.
void ListView::MoveTo(int index, float duration, Pivot movePivot, bool force) {
  if (Count() == 0 || (index == m_currentIndex && !force)) return;
  m_currentIndex = std::clamp(index, 0, Count() - 1);

  float offset = LeadingOffset(m_currentIndex);
  // Backs up by half of the free space: an item of 100 at offset 400 in a view of 300 gives 300.
  if (movePivot == Pivot::CENTER) offset += (ItemLength(m_currentIndex) - ViewLength()) / 2;
  // `std::clamp` would need a range of at least 0, which fails if the view has grown since the
  // last layout.
  offset = std::max(0.0f, std::min(offset, ScrollRange()));

  Vec2 to = Content().AnchoredPosition();
  to[Axis()] = RoundToMultiple(Sign() * (offset - ScrollRange() / 2), kPositionStep);
  StartMove(to, duration);
}

// Leaves the current index alone, so returning to that index afterwards takes `force`.
void ListView::MoveTo(float value, float duration, Pivot /*movePivot*/) {
  if (Count() == 0) return;
  Vec2 to{};
  to[Axis()] = -value;
  StartMove(to, duration);
}

void ListView::StartMove(Vec2 to, float duration) {
  // Otherwise leftover coasting would pull against the move.
  m_scrollView->StopMovement();
  m_move = Move{Content().AnchoredPosition(), to, duration, 0};
  // An immediate jump runs a whole frame here, so the position, the views in sight and the state
  // are up to date when the call returns.
  if (duration <= 0) OnFrame();
}

void ListView::SetPivot(Pivot pivot) {
  m_listPivot = pivot;
  // The margins change the offsets, so layout comes before the jump.
  UpdateSizeAndPosition();
  JumpToFirst();
}

// Five items of 100 in a view of 300 with `CENTER` get margins of 100 and a content of 700. The
// first item's middle then lies at -200 in a horizontal list, and at offset 0 the content stands
// at +200, which centres it.
void ListView::UpdateSizeAndPosition() {
  const bool hasMargins = m_listPivot == Pivot::CENTER && Count() > 0;
  m_leadingMargin = hasMargins ? (ViewLength() - ItemLength(0)) / 2 : 0;
  const float trailingMargin = hasMargins ? (ViewLength() - ItemLength(Count() - 1)) / 2 : 0;

  Vec2 size = GetNode().Size();
  // Never shorter than the view, so the scroll range is not negative after layout.
  size[Axis()] = std::max(LeadingOffset(Count()) + trailingMargin, ViewLength());
  Content().SetSize(size);

  float edge = m_leadingMargin - size[Axis()] / 2;
  for (ItemInfo& item : m_itemInfoList) {
    const float length = item.Size()[Axis()];
    item.position = {};
    item.position[Axis()] = -Sign() * (edge + length / 2);
    // An item without a view just keeps the position, which `GiveView` applies later.
    if (item.itemRect) item.itemRect->SetAnchoredPosition(item.position);
    edge += length;
  }
}

Ref<Node> ListView::GetItem(int index) const {
  return HasItem(index) ? m_itemInfoList[index].itemRect : nullptr;
}

int ListView::GetItemIndex(const Node& view) const {
  for (int i = 0; i < Count(); ++i) {
    if (m_itemInfoList[i].itemRect.Get() == &view) return i;
  }
  return -1;
}

std::vector<int> ListView::GetActiveIndexArray() const {
  std::vector<int> active;
  for (int i = 0; i < Count(); ++i) {
    const Ref<Node>& view = m_itemInfoList[i].itemRect;
    if (view && view->IsActiveInScene()) active.push_back(i);
  }
  return active;
}

int ListView::GetFirstActiveIndex() const {
  const std::vector<int> active = GetActiveIndexArray();
  return active.empty() ? -1 : active.front();
}

int ListView::GetLastActiveIndex() const {
  const std::vector<int> active = GetActiveIndexArray();
  return active.empty() ? -1 : active.back();
}

// When everything fits in the view, the content at rest is at both ends at once.
bool ListView::IsFirst() const { return std::abs(Offset()) <= kEndTolerance; }

bool ListView::IsLast() const { return std::abs(Offset() - ScrollRange()) <= kEndTolerance; }

void ListView::ExcuteTriggerEvent(int index, ListViewEventTriggerType triggerType,
                                  const PointerEvent* eventData) {
  // Events are held back during a drag, so dragging across an item does not act on it.
  if (!HasItem(index) || m_blockEvent) return;
  triggerEvent.Raise(index, GetItem(index), triggerType, eventData);
}

void ListView::OnFrame() {
  // Runs even for an empty list: it moves the flick's start up to the last known pointer position,
  // so that a slow drag does not add up to a flick.
  m_flickStart = m_lastDragCoordinate;
  if (Count() == 0) return;
  if (UseAutoUpdateSizeAndPosition) UpdateSizeAndPosition();
  if (m_move && !m_dragging) StepMove();
  ShowItemsInSight();
  UpdateState();
}

// Eases out: at half the duration the content has covered 1 - 0.5^5, about 97% of the way. The
// last timed step may take `t` past 1, and the frame after it lands exactly on the target and ends
// the move. A move of no duration is not reset here, so it sets its target again in each frame.
void ListView::StepMove() {
  // A copy, because the move is still read after the reset below.
  const Move move = *m_move;
  float t = 1;
  if (move.duration > 0 && move.elapsed <= move.duration) {
    m_move->elapsed += Clock::SmoothDelta();
    t = m_move->elapsed / move.duration;
  } else if (move.duration > 0) {
    m_move.reset();
  }
  const Vec2 position = Lerp(move.from, move.to, 1 + std::pow(t - 1, 5.0f));
  Content().SetAnchoredPosition(
      {RoundToMultiple(position.x, kPositionStep), RoundToMultiple(position.y, kPositionStep)});
}

// Works in two passes, so that views leaving the sight are idle before those entering it ask for
// one. Filling views in the first pass would create more copies than needed.
void ListView::ShowItemsInSight() {
  // Less one rounding step at each end, so that an item which only touches the view stays out.
  const float viewStart = Offset() + kPositionStep;
  const float viewEnd = Offset() + ViewLength() - kPositionStep;
  std::vector<int> inSight;
  float edge = m_leadingMargin;
  for (int i = 0; i < Count(); ++i) {
    // Takes the old edge as the start and moves the edge to the item's end. With items of 100, a
    // view of 300 and offset 150, items 1 to 4 are in sight.
    const float start = std::exchange(edge, edge + ItemLength(i));
    if (start < viewEnd && viewStart < edge) {
      inSight.push_back(i);
    } else if (m_listType == ListType::SINGLE) {
      TakeViewBack(m_itemInfoList[i]);
    } else if (const Ref<Node> item = GetItem(i)) {
      item->SetActive(false);
    }
  }

  for (const int index : inSight) {
    // Whoever fills a view may shorten the list.
    if (m_listType == ListType::SINGLE && HasItem(index) && !GetItem(index)) GiveView(index);
    // Looked up again, since the handler that filled a view may have removed this item.
    const Ref<Node> view = GetItem(index);
    if (!view) continue;
    view->SetActive(true);
    // Set again each frame, because indices shift when items are added or removed and recycled
    // views change items.
    for (const auto& trigger : view->GetAllInChildren<ListEventTrigger>()) {
      trigger->SetItem(*this, index);
    }
  }
}

void ListView::GiveView(int index) {
  Ref<Node> view;
  // Empty references in the queue are dropped until a live view turns up.
  for (; !view && !m_idleSingleItemList.empty(); m_idleSingleItemList.pop_front()) {
    view = m_idleSingleItemList.front();
  }
  if (!view) {
    constexpr Vec2 kCentre{0.5f, 0.5f};
    view = Instantiate(*baseItem, Content());
    view->SetAnchors(kCentre, kCentre);
    view->SetPivot(kCentre);
    view->SetSize(baseItem->Size());
    view->SetLocalScale(1);
  }
  ItemInfo& item = m_itemInfoList[index];
  item.itemRect = view;
  // Keeps the layout length known once the view is taken back.
  item.prevSize = view->Size();
  view->SetAnchoredPosition(item.position);
  view->SetActive(true);
  // Raised last: the handler may resize the list, which would leave `item` dangling.
  singleListViewEvent.Raise(index, *view);
}

void ListView::TakeViewBack(ItemInfo& item) {
  // Called in each frame for items out of sight, most often with nothing to return.
  if (!item.itemRect) return;
  m_idleSingleItemList.push_back(std::exchange(item.itemRect, nullptr));
  m_idleSingleItemList.back()->SetActive(false);
}

void ListView::UpdateState() {
  State state = State::IDLE;
  if (m_dragging) {
    state = State::DRAG;
  } else if (m_move || std::abs(m_scrollView->Velocity()[Axis()]) > kStillSpeed) {
    state = State::MOVE;
  }
  // The state is stored before the event, so a handler reading `state()` gets the new one. An
  // unchanged state raises nothing.
  if (std::exchange(m_state, state) != state) stateEvent.Raise(state);
}

void ListView::OnBeginDrag(const PointerEvent& event) {
  EventBeginDrag.Raise();
  m_blockEvent = true;
  // The pointer takes over from a running move.
  m_move.reset();
  m_dragging = true;
  m_flickStart = m_lastDragCoordinate = event.position[Axis()];
}

void ListView::OnDrag(const PointerEvent& event) { m_lastDragCoordinate = event.position[Axis()]; }

void ListView::OnEndDrag(const PointerEvent& event) {
  EventEndDrag.Raise();
  m_dragging = false;
  // Must be cleared before `TurnPage`, whose page events would otherwise be dropped.
  m_blockEvent = false;
  // Read before snapping or paging, as both stop the scroll view.
  m_startVelocity = m_scrollView->Velocity();
  if (Count() == 0) return;
  if (movementType == MovementType::MAGNETIC) SnapToRest();
  if (movementType == MovementType::PAGE) {
    TurnPage(-Sign() * (event.position[Axis()] - m_flickStart));
  }
}

void ListView::OnPointerDown(const PointerEvent&) {
  m_blockEvent = m_move || glm::length(m_startVelocity) >= kStillReleaseSpeed;
  m_scrollView->StopMovement();
}

void ListView::SnapToRest() {
  const float fps = Clock::TargetFrameRate() > 0 ? Clock::TargetFrameRate() : kUsualFrameRate;
  const float damping = std::pow(m_scrollView->decelerationRate, 1 / fps);
  float position = Content().AnchoredPosition()[Axis()];
  int frames = 0;
  // Content that would never come to rest snaps where it is.
  float velocity = damping < 1 ? m_startVelocity[Axis()] * damping : 0;
  for (; std::abs(velocity) >= kRestingSpeed; velocity *= damping, ++frames) {
    position += velocity / fps;
  }

  const int index = ItemAt(OffsetAt(position) + m_leadingMargin);
  EventChangeMagneticFirstIndex.Raise(index);
  // Forced, because the content may have been dragged away from the item that is already current.
  MoveTo(index, std::max(frames / fps, kShortestSnap), Pivot::DEFAULT, true);
}

// `flick` is positive toward the start of the list.
void ListView::TurnPage(float flick) {
  m_scrollView->StopMovement();
  const int old = m_currentIndex;
  // Passing the middle of an item turns the page, but by one at most. With pages of 300 and page 1
  // current, offset 480 gives page 2, while offset 400 gives no step and leaves the choice to the
  // flick.
  int step = std::clamp(ItemAt(Offset()) - old, -1, 1);
  if (step == 0 && std::abs(flick) > scrollSensitivity) step = flick > 0 ? -1 : 1;

  // May be one past the end here. The event is then refused for want of an item, and `MoveTo`
  // clamps the index.
  const int page = m_currentIndex = std::max(old + step, 0);
  if (page > old) ExcuteTriggerEvent(page, ListViewEventTriggerType::PageIncrease, nullptr);
  if (page < old) ExcuteTriggerEvent(page, ListViewEventTriggerType::PageDecrease, nullptr);
  MoveTo(page, movementDuration, Pivot::DEFAULT, true);
}

Node& ListView::Content() const { return *m_scrollView->content; }

float ListView::ScrollRange() const { return Content().Size()[Axis()] - ViewLength(); }

// The inverse of the position formula in `MoveTo`.
float ListView::OffsetAt(float contentPosition) const {
  return Sign() * contentPosition + ScrollRange() / 2;
}

float ListView::Offset() const { return OffsetAt(Content().AnchoredPosition()[Axis()]); }

// Also takes `Count()`, which gives the end of the last item.
float ListView::LeadingOffset(int index) const {
  float offset = m_leadingMargin;
  for (int i = 0; i < index; ++i) offset += ItemLength(i);
  return offset;
}

// An item has the offsets from the middle of the one before it up to its own middle.
int ListView::ItemAt(float offset) const {
  float edge = m_leadingMargin;
  for (int i = 0; i < Count(); ++i) {
    // With items of 100 and no margin, 49 gives item 0 and 50 gives item 1.
    if (offset < edge + ItemLength(i) / 2) return i;
    edge += ItemLength(i);
  }
  // Past the last middle the last item holds; an empty list gives -1.
  return Count() - 1;
}

void ListView::Bind(Binder& b) {
  // Some keys differ from their members' names, so renaming a member does not call for a new key.
  Component::Bind(b);
  b.Field("m_listType", m_listType);
  b.Field("m_baseItem", baseItem);
  b.Field("m_direction", m_direction);
  b.Field("m_movementType", movementType);
  b.Field("m_scrollSensitivity", scrollSensitivity);
  b.Field("m_movementDuration", movementDuration);
  b.Field("m_singleListEvent", singleListViewEvent);
  b.Field("m_triggerEvent", triggerEvent);
  b.Field("stateEvent", stateEvent);
  b.Field("m_singleItemNumber", itemNumber);
  b.Field("m_autoUpdateSizeAndPostion", UseAutoUpdateSizeAndPosition);
}
LUMORA_COMPONENT(ListView);

}  // namespace lumora
