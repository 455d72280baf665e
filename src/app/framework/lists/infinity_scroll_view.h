#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/framework/lists/infinity_base_item.h"

namespace lumora {

class ScrollView;

enum class InfinityType { Vertical, Horizontal };
enum class VerticalType { TopToBottom, BottomToTop };
enum class HorizontalType { LeftToRight, RigthToLeft };

// A list of any length that keeps only as many rows alive as fit its view, plus two
// ("kit/app/list"). It is a run of slots: entries, fixed items and empty spaces. A slot's place in
// that run is its location; an entry's place among the entries is its index.
//
// To fill it: `Clear`, any `SetFixItem` and `SetEmptySpace`, then `Setup`.
class InfinityScrollView : public Component {
 public:
  static constexpr float WATCH_INTERVAL = 0.05f;
  static constexpr int MARGIN_COUNT = 2;

  using ItemInitializer = std::function<InfinityBaseItem&()>;

  struct ItemArea {
    float endPos() const { return pos + size; }
    std::string ToString() const;

    bool isFix = false;
    bool isSpace = false;
    float pos = 0;
    float size = 0;
    int fixIndex = 0;  // Of a fixed slot: which of the registered items it holds.
  };

  void Bind(Binder& b) override;

  // A fixed item is made once and never recycled. Its location counts entries and fixed items; a
  // space's counts all slots. One that lies beyond the end makes `Setup` throw std::out_of_range.
  void SetFixItem(int location, const InfinityBaseItem& fixTemplate);
  void SetEmptySpace(int location, float size);
  // Makes the rows in place of `itemTemplate`.
  void SetItemInitializer(ItemInitializer factory) { m_itemInitializer = std::move(factory); }

  void Setup(int count);
  void Setup(std::vector<float> sizes);
  void Setup();
  void Clear();
  // The later entries move up. The owner takes the entry out of its own data first.
  void RemoveItem(InfinityBaseItem& item);
  // True when the rows had to be dealt anew.
  bool UpdateView(int firstIndex);

  bool IsInitialized() const { return m_isInitialized; }
  int FirstItemIndex() const { return m_firstIndex; }

  // Along the list.
  float GetItemSize(const InfinityBaseItem& item) const;
  float GetConentPos() const;
  void SetContentPos(float pos);
  float GetContentSize() const;
  void ReduceContentSize(float size) { SetContentSize(GetContentSize() - size); }

  template <class T>
  Ref<T> GetFixItem() const {
    const std::vector<Ref<T>> items = OfType<T>(m_fixItems);
    return items.empty() ? nullptr : items.front();
  }
  // The recycled rows, hidden ones included.
  template <class T>
  std::vector<Ref<T>> GetItems() const {
    return OfType<T>(m_items);
  }

  Event<InfinityBaseItem&> OnSelectItem;

  Ref<ScrollView> scrollRect;
  Ref<Node> content;
  bool watchScrollRectChange = false;  // Listens to the scroll view instead of polling.
  InfinityType type = InfinityType::Vertical;
  VerticalType verticalType = VerticalType::TopToBottom;
  HorizontalType horizontalType = HorizontalType::LeftToRight;
  float firstPadding = 0;
  float lastPadding = 0;
  float gap = 0;
  Ref<InfinityBaseItem> itemTemplate;
  float defaultItemSize = 100;
  int itemCountInView = 10;

 protected:
  void OnActivate() override;
  void OnDeactivate() override;

  virtual void MoveItem(const Ref<InfinityBaseItem>& item, int index);
  virtual void UpdateItem(const Ref<InfinityBaseItem>& item, int index);
  // The slot at the view's leading edge.
  virtual int GetFirstItemLocation() const;

 private:
  using Items = std::vector<Ref<InfinityBaseItem>>;

  struct FixItem {
    int location;
    Ref<const InfinityBaseItem> original;
  };
  struct EmptySpace {
    int location;
    float size;
  };

  template <class T>
  static std::vector<Ref<T>> OfType(const Items& items) {
    std::vector<Ref<T>> found;
    for (const auto& item : items) {
      if (const Ref<T> typed = item.As<T>()) found.push_back(typed);
    }
    return found;
  }

  int Axis() const { return type == InfinityType::Vertical ? 1 : 0; }
  // 1 when later slots lie at greater coordinates, else -1.
  float Direction() const;
  void SetContentSize(float size);
  Vec3 PositionIn(int location, const InfinityBaseItem& item) const;

  void LayOutSlots();
  void InsertSlot(int location, ItemArea slot);
  void CreateItems();
  void CreateFixItems();
  void Attach(InfinityBaseItem& item) const;

  int EntryCount() const { return static_cast<int>(m_table.size()); }
  int WindowEnd() const;
  // None also for an index outside the list.
  Ref<InfinityBaseItem> ItemAt(int index) const;
  int FirstVisibleIndex() const;

  Routine Watch();
  void FollowScroll();
  void Recycle(int from, int to);
  bool RefreshWindow();
  void OnItemRemoved(InfinityBaseItem& item);

  std::vector<FixItem> m_fixItemOrders;
  std::vector<EmptySpace> m_emptySpaces;
  std::vector<float> m_entrySizes;
  std::vector<ItemArea> m_slots;
  std::vector<int> m_entryLocations;

  Items m_table;  // For each entry, the row that shows it, if any.
  Items m_items;
  Items m_fixItems;
  ItemInitializer m_itemInitializer;
  int m_windowSize = 0;
  int m_firstIndex = -1;
  Vec2 m_lastPosition{0, 0};
  RoutineHandle m_watch;
  bool m_isInitialized = false;
};

}  // namespace lumora
