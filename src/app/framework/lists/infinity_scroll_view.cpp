/*
 * Shows a long list with a few recycled rows. `Setup` lays out all slots, makes the rows and deals
 * them to the entries from the first visible one on. Scrolling, heard from the scroll view or
 * found by polling, leads to `FollowScroll`, which moves one row across or lets `RefreshWindow`
 * deal all of them anew. `m_table` maps each entry to its row and must agree with the rows' own
 * indices, which is what `RefreshWindow` checks.
 */
#include "app/framework/lists/infinity_scroll_view.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <stdexcept>

#include "app/framework/extensions/collection_extension.h"
#include "platform/templates/binder.h"
#include "platform/ui/scroll_view.h"

namespace lumora {
namespace {

constexpr float kLeastScroll = 1e-5f;

}  // namespace

LUMORA_COMPONENT(InfinityScrollView);

std::string InfinityScrollView::ItemArea::ToString() const {
  return fmt::format("pos: {}, size: {}, end: {}", pos, size, endPos());
}

void InfinityScrollView::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("scrollRect", scrollRect);
  b.Field("content", content);
  b.Field("watchScrollRectChange", watchScrollRectChange);
  b.Field("type", type);
  b.Field("verticalType", verticalType);
  b.Field("horizontalType", horizontalType);
  b.Field("firstPadding", firstPadding);
  b.Field("lastPadding", lastPadding);
  b.Field("gap", gap);
  b.Field("itemTemplate", itemTemplate);
  b.Field("defaultItemSize", defaultItemSize);
  b.Field("itemCountInView", itemCountInView);
}

float InfinityScrollView::Direction() const {
  if (type == InfinityType::Vertical) return verticalType == VerticalType::BottomToTop ? 1 : -1;
  return horizontalType == HorizontalType::LeftToRight ? 1 : -1;
}

float InfinityScrollView::GetItemSize(const InfinityBaseItem& item) const {
  return item.GetNode().Size()[Axis()];
}

float InfinityScrollView::GetConentPos() const { return content->AnchoredPosition()[Axis()]; }

void InfinityScrollView::SetContentPos(float pos) {
  Vec2 position = content->AnchoredPosition();
  position[Axis()] = pos;
  content->SetAnchoredPosition(position);
}

float InfinityScrollView::GetContentSize() const { return content->Size()[Axis()]; }

void InfinityScrollView::SetContentSize(float length) {
  Vec2 size = content->Size();
  size[Axis()] = length;
  content->SetSize(size);
}

Vec3 InfinityScrollView::PositionIn(int location, const InfinityBaseItem& item) const {
  Vec2 position(item.GetNode().LocalPosition());
  // Slot positions grow from the start of the list, so a top-to-bottom list negates them: a slot
  // at 195 gives y = -195. The other axis keeps the row's own value.
  position[Axis()] = Direction() * m_slots.at(location).pos;
  return Vec3(position, 0);
}

void InfinityScrollView::SetFixItem(int location, const InfinityBaseItem& fixTemplate) {
  m_fixItemOrders.push_back({location, fixTemplate});
}

void InfinityScrollView::SetEmptySpace(int location, float size) {
  m_emptySpaces.push_back({location, size});
}

void InfinityScrollView::Setup(int count) {
  // A negative count gives an empty list.
  Setup(std::vector<float>(std::max(count, 0), defaultItemSize));
}

void InfinityScrollView::Setup(std::vector<float> sizes) {
  m_entrySizes = std::move(sizes);
  Setup();
}

void InfinityScrollView::Setup() {
  // The layout comes first, since the content size, the rows and the fixed items are all derived
  // from the slots.
  LayOutSlots();
  m_windowSize = itemCountInView + MARGIN_COUNT;
  m_table.assign(m_entrySizes.size(), nullptr);
  // A list without entries gets no length, even if it has fixed items or spaces.
  SetContentSize(m_table.empty() ? 0 : m_slots.back().endPos() + lastPadding);

  CreateItems();
  // Fixed items are made at the first setup only; a later one keeps them where they are until
  // `Clear`.
  if (!m_isInitialized) CreateFixItems();
  UpdateView(FirstVisibleIndex());
  m_isInitialized = true;
}

void InfinityScrollView::LayOutSlots() {
  m_table.clear();
  m_slots.clear();
  m_entryLocations.clear();
  // Entries go in first, then fixed items, then spaces, and each insertion shifts what follows.
  // Three entries with a fixed item at 0 and a space at 1 become fixed, space, entry, entry,
  // entry, so `m_entryLocations` is 2, 3, 4.
  for (const float size : m_entrySizes) m_slots.push_back({.size = size});
  for (int i = 0; const FixItem& order : m_fixItemOrders) {
    InsertSlot(order.location,
               {.isFix = true, .size = GetItemSize(*order.original), .fixIndex = i++});
  }
  for (const EmptySpace& space : m_emptySpaces) {
    InsertSlot(space.location, {.isSpace = true, .size = space.size});
  }

  // With a first padding of 10, a gap of 5 and sizes 50, 20, 100, 100, 100 the slots start at 10,
  // 65, 90, 195 and 300. Spaces and fixed items are followed by a gap as well.
  float next = firstPadding;
  for (int location = 0; ItemArea & slot : m_slots) {
    slot.pos = next;
    next = slot.endPos() + gap;
    if (!slot.isFix && !slot.isSpace) m_entryLocations.push_back(location);
    ++location;
  }
}

void InfinityScrollView::InsertSlot(int location, ItemArea slot) {
  // A location equal to the number of slots is allowed and appends.
  if (location < 0 || location > std::ssize(m_slots)) {
    throw std::out_of_range(
        fmt::format("Location {} is outside a list of {} slots", location, m_slots.size()));
  }
  m_slots.insert(m_slots.begin() + location, slot);
}

void InfinityScrollView::CreateItems() {
  // Rows of an earlier setup are reused, so only the shortfall is made. Rows beyond the need are
  // hidden, not destroyed.
  const int needed = std::min(m_windowSize, EntryCount());
  while (std::ssize(m_items) < needed) {
    InfinityBaseItem& item =
        m_itemInitializer ? m_itemInitializer() : Instantiate(*itemTemplate, content);
    Attach(item);
    item.OnItemClick.Subscribe(this, [this](InfinityBaseItem& row) { OnSelectItem.Raise(row); });
    m_items.push_back(item);
  }
  for (int i = 0; i < std::ssize(m_items); ++i) {
    if (i < needed) {
      m_table[i] = m_items[i];
    } else {
      m_items[i]->Hide();
    }
  }
}

void InfinityScrollView::CreateFixItems() {
  m_fixItems.resize(m_fixItemOrders.size());
  for (int location = 0; location < std::ssize(m_slots); ++location) {
    if (!m_slots[location].isFix) continue;
    const int index = m_slots[location].fixIndex;
    InfinityBaseItem& item = Instantiate(*m_fixItemOrders[index].original, content);
    m_fixItems[index] = item;
    Attach(item);
    item.Assign(*this, index, location);
    item.SetPosition(PositionIn(location, item));
  }
}

void InfinityScrollView::Attach(InfinityBaseItem& item) const {
  Node& node = item.GetNode();
  node.SetParent(content);

  const float leadingEdge = Direction() > 0 ? 0 : 1;
  Vec2 pivot = node.Pivot();
  // With the pivot on the edge that faces the start of the list, a slot's position can be used
  // directly as the row's, whatever the row's size.
  pivot[Axis()] = leadingEdge;
  node.SetPivot(pivot);

  // A top-to-bottom list keeps the row's own anchors; the other directions pin them to the leading
  // edge along the axis.
  if (type == InfinityType::Vertical && verticalType == VerticalType::TopToBottom) return;
  Vec2 min = node.AnchorMin();
  Vec2 max = node.AnchorMax();
  min[Axis()] = max[Axis()] = leadingEdge;
  node.SetAnchors(min, max);
}

void InfinityScrollView::Clear() {
  // The members are emptied before anything is destroyed, so a row's late `OnItemRemoved` no
  // longer finds it in `m_items`.
  for (const Items& items : {std::exchange(m_items, {}), std::exchange(m_fixItems, {})}) {
    for (const Ref<InfinityBaseItem>& item : items) {
      if (!item) continue;
      item->OnItemClick.Unsubscribe(this);
      item->GetNode().Destroy();
    }
  }
  m_table.clear();
  m_slots.clear();
  m_entrySizes.clear();
  m_entryLocations.clear();
  // The registered fixed items and spaces go too, so they have to be set after this call and
  // before `Setup`.
  m_fixItemOrders.clear();
  m_emptySpaces.clear();
  m_lastPosition = {0, 0};
  m_firstIndex = -1;
  m_windowSize = 0;
  if (std::exchange(m_isInitialized, false)) SetContentPos(0);
}

void InfinityScrollView::UpdateItem(const Ref<InfinityBaseItem>& item, int index) {
  // A row that already shows the entry is neither filled nor moved.
  if (!item || item->Index() == index) return;
  const int location = m_entryLocations.at(index);
  item->Assign(*this, index, location);
  item->SetPosition(PositionIn(location, *item));
}

void InfinityScrollView::MoveItem(const Ref<InfinityBaseItem>& item, int index) {
  if (!item) return;
  const int location = m_entryLocations.at(index);
  // Unlike `UpdateItem`, this goes on to `MovePosition` even when the index is unchanged, and so
  // gives the row a chance to animate.
  item->Assign(*this, index, location);
  item->MovePosition(PositionIn(location, *item));
}

int InfinityScrollView::GetFirstItemLocation() const {
  const float scrolled = -Direction() * GetConentPos();
  // Finds the last slot that starts at or before the scrolled distance. With slots at 10, 65, 90,
  // 195 and 300 and a top-to-bottom content at y = 200, the first one beyond is number 4, so the
  // result is 3. Before the first slot it is 0.
  const auto beyond = std::ranges::upper_bound(m_slots, scrolled, {}, &ItemArea::pos);
  return std::max(static_cast<int>(beyond - m_slots.begin()) - 1, 0);
}

int InfinityScrollView::FirstVisibleIndex() const {
  // Takes the first entry at or after that slot, so a fixed item or space at the edge leads to the
  // entry behind it. Past the last entry it stays at the last; an empty list gives -1, which
  // `RefreshWindow` takes as nothing to show.
  const auto entry = std::ranges::lower_bound(m_entryLocations, GetFirstItemLocation());
  return std::min(static_cast<int>(entry - m_entryLocations.begin()), EntryCount() - 1);
}

int InfinityScrollView::WindowEnd() const {
  return std::min(m_firstIndex + m_windowSize, EntryCount());
}

Ref<InfinityBaseItem> InfinityScrollView::ItemAt(int index) const {
  return index >= 0 && index < EntryCount() ? m_table[index] : nullptr;
}

bool InfinityScrollView::UpdateView(int firstIndex) {
  m_firstIndex = firstIndex;
  return RefreshWindow();
}

bool InfinityScrollView::RefreshWindow() {
  if (m_firstIndex < 0) return false;
  // Looks for the first entry in the window without its proper row. When there is none the rows
  // stay untouched, which makes the call cheap on every scroll.
  int index = m_firstIndex;
  while (index < WindowEnd() && m_table[index] && m_table[index]->Index() == index) ++index;
  if (index >= WindowEnd()) return false;

  std::ranges::fill(m_table, nullptr);
  // Near the end the start is pulled back so that no row is idle: with 20 entries, a window of 12
  // and first index 15, the rows are dealt from 8 to 19.
  index = std::max(std::min(m_firstIndex, EntryCount() - m_windowSize), 0);
  // The loop walks a copy, so a change of `m_items` from within a row's update can't upset it.
  for (const Ref<InfinityBaseItem>& item : Items(m_items)) {
    if (index < EntryCount()) {
      m_table[index] = item;
      UpdateItem(item, index++);
    } else {
      item->Hide();
    }
  }
  return true;
}

void InfinityScrollView::OnActivate() {
  // The choice is made at activation; changing `watchScrollRectChange` later has no effect until
  // the next one.
  if (watchScrollRectChange && scrollRect && scrollRect->IsEnabled()) {
    scrollRect->onValueChanged.Subscribe(this, [this] { FollowScroll(); });
  } else {
    m_watch = StartRoutine(Watch());
  }
}

void InfinityScrollView::OnDeactivate() {
  if (scrollRect) scrollRect->onValueChanged.Unsubscribe(this);
  m_watch.Stop();
}

Routine InfinityScrollView::Watch() {
  while (true) {
    if (m_isInitialized &&
        glm::distance(content->AnchoredPosition(), m_lastPosition) >= kLeastScroll) {
      // Updated only when the scroll counts, so movements below the threshold add up until they
      // are noticed.
      m_lastPosition = content->AnchoredPosition();
      FollowScroll();
    }
    co_await Seconds(WATCH_INTERVAL);
  }
}

// A scroll by one entry moves one row to the other end; after a jump the refresh deals them anew.
void InfinityScrollView::FollowScroll() {
  if (m_table.empty()) return;
  const int first = FirstVisibleIndex();
  if (std::exchange(m_firstIndex, first) != first) {
    // If the new first entry already has a row, the list moved forward. With a window of 12, going
    // from 0 to 1 hands the row of entry 0 to entry 12, and going back hands the row of 12 to 0.
    if (ItemAt(first)) {
      Recycle(first - 1, first + m_windowSize - 1);
    } else {
      Recycle(first + m_windowSize, first);
    }
  }
  // Does nothing if the single move was enough, and otherwise deals all rows.
  RefreshWindow();
}

void InfinityScrollView::Recycle(int from, int to) {
  // Nothing is moved when there is no row to take, or when the goal lies past the end or has a row
  // already. The goal is therefore empty, and the swap leaves the old cell empty.
  if (!ItemAt(from) || to >= EntryCount() || ItemAt(to)) return;
  std::swap(m_table[from], m_table[to]);
  UpdateItem(ItemAt(to), to);
}

void InfinityScrollView::RemoveItem(InfinityBaseItem& item) {
  const int removed = CollectionExtension::IndexOf(m_table, &item);
  // Fixed items and rows that show no entry are not in the table and are left alone.
  if (removed < 0) return;
  m_table.erase(m_table.begin() + removed);
  m_entrySizes.erase(m_entrySizes.begin() + removed);
  // The later rows take the indices one lower. Removing entry 3 from rows 0 to 11 moves rows 4 to
  // 11 to 3 to 10 and leaves cell 11 without a row until the removed one comes back.
  for (int index = removed; index < EntryCount(); ++index) MoveItem(ItemAt(index), index);

  ReduceContentSize(GetItemSize(item));
  item.Remove({this, &InfinityScrollView::OnItemRemoved});
}

void InfinityScrollView::OnItemRemoved(InfinityBaseItem& item) {
  // The list may have been cleared while the row was closing; such a row no longer belongs to it.
  if (!CollectionExtension::Contains(m_items, &item)) return;
  // A scroll during the row's closing animation may have dealt it a cell already.
  int index = CollectionExtension::IndexOf(m_table, &item);
  // Searched only if the row has no cell yet: the first empty one in the window is the gap that
  // the removal left.
  for (int cell = std::max(m_firstIndex, 0); index < 0 && cell < WindowEnd(); ++cell) {
    if (!m_table[cell]) index = cell;
  }
  // Hiding resets the row's index, so `UpdateItem` fills and places it afresh instead of skipping
  // it. Without a free cell the row stays hidden in `m_items`, ready for a later refresh.
  item.Hide();
  if (index < 0) return;
  m_table[index] = item;
  UpdateItem(item, index);
}

}  // namespace lumora
