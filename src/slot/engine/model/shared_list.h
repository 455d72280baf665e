#pragma once

#include <algorithm>
#include <concepts>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/templates/field_type.h"

namespace lumora {

namespace detail {
[[noreturn]] void ThrowIndexOutOfRange(int index, int size);
}

// A list that all of its copies share, so that what a game changes through one copy of a result or
// a strip is seen through the others.
//
// A list may be absent, which is not the same as empty, although it reads like it. Every access is
// checked: `[]` raises a fault, and `Get` and `Slice` are for entries that the server may leave
// out.
template <class T>
class SharedList {
 public:
  SharedList() = default;
  SharedList(std::initializer_list<T> items) : m_items(std::make_shared<std::vector<T>>(items)) {}
  template <std::convertible_to<T> U>
  SharedList(const std::vector<U>& items)
      : m_items(std::make_shared<std::vector<T>>(items.begin(), items.end())) {}

  // A list that is present, and holds `size` default entries.
  static SharedList OfSize(int size) { return std::vector<T>(std::max(size, 0)); }

  explicit operator bool() const { return m_items != nullptr; }
  int size() const { return m_items ? static_cast<int>(m_items->size()) : 0; }
  bool empty() const { return size() == 0; }
  T* begin() const { return m_items ? m_items->data() : nullptr; }
  T* end() const { return begin() + size(); }

  bool Has(int index) const { return index >= 0 && index < size(); }
  T& operator[](int index) const {
    if (!Has(index)) detail::ThrowIndexOutOfRange(index, size());
    return begin()[index];
  }
  T Get(int index, T fallback = {}) const { return Has(index) ? begin()[index] : fallback; }
  // Always `count` entries: those that are missing read as `fallback`.
  std::vector<T> Slice(int first, int count, const T& fallback = {}) const {
    std::vector<T> slice;
    for (int i = 0; i < count; ++i) slice.push_back(Get(first + i, fallback));
    return slice;
  }

  // -1 when the list does not hold the item.
  int IndexOf(const T& item) const {
    const T* found = std::find(begin(), end(), item);
    return found == end() ? -1 : static_cast<int>(found - begin());
  }
  bool Contains(const T& item) const { return IndexOf(item) >= 0; }

  // For changes of length. An absent list becomes present, in this copy alone.
  std::vector<T>& Edit() {
    if (!m_items) m_items = std::make_shared<std::vector<T>>();
    return *m_items;
  }
  void push_back(T item) { Edit().push_back(std::move(item)); }

  std::vector<T> ToVector() const { return {begin(), end()}; }
  // A new list with the same entries.
  SharedList Clone() const { return m_items ? SharedList(*m_items) : SharedList(); }

  // Whether the two are one list. Equal entries are not enough.
  bool operator==(const SharedList& other) const { return m_items == other.m_items; }

 private:
  std::shared_ptr<std::vector<T>> m_items;
};

template <class T>
struct FieldType<SharedList<T>> {
  static void Read(SharedList<T>& field, const Json& value, const ReadContext& context) {
    field = {};
    ReadField(field.Edit(), value, context);
  }
  static void Copy(SharedList<T>& to, const SharedList<T>& from, const Remap& remap) {
    to = {};
    if (from) CopyField(to.Edit(), from.ToVector(), remap);
  }
};

}  // namespace lumora
