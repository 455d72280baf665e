#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/extensions/list_extensions.h"

namespace lumora::CollectionExtension {

// -1 when the item is not there.
template <class Items, class T>
int IndexOf(const Items& items, const T& item) {
  const auto found = std::find(std::begin(items), std::end(items), item);
  return found == std::end(items) ? -1 : static_cast<int>(found - std::begin(items));
}

template <class Items, class T>
bool Contains(const Items& items, const T& item) {
  return IndexOf(items, item) != -1;
}

template <class T>
bool ArraysEqual(const std::vector<T>& a, const std::vector<T>& b) {
  return a == b;
}

// The items' texts, joined. An item is anything that can be formatted or has a `ToString`.
template <class Items>
std::string ToEachString(const Items& items, std::string_view separator = ", ") {
  std::string text;
  std::string_view before;
  for (const auto& item : items) {
    text += std::exchange(before, separator);
    if constexpr (requires { item.ToString(); }) {
      text += item.ToString();
    } else {
      text += fmt::to_string(item);
    }
  }
  return text;
}

using IListExtensions::Shuffle;

// The items from `indexFrom` up to, but without, `indexTo`.
template <class T>
std::vector<T> Slice(const std::vector<T>& items, int indexFrom, int indexTo) {
  if (indexFrom > indexTo) throw std::invalid_argument("indexFrom is bigger than indexTo!");
  std::vector<T> slice;
  for (int i = indexFrom; i < indexTo; ++i) slice.push_back(items.at(i));
  return slice;
}

// Deals the items into `firstLength` lists of equal length: one list after the other when
// `sequenced`, else round by round. Items that are left over are dropped.
template <class T>
std::vector<std::vector<T>> OneToTwo(const std::vector<T>& items, int firstLength, bool sequenced) {
  if (firstLength < 1) throw std::invalid_argument("firstLength must be at least 1");
  std::vector<std::vector<T>> lists(firstLength);
  const size_t secondLength = items.size() / lists.size();
  for (size_t i = 0; i < lists.size() * secondLength; ++i) {
    lists[sequenced ? i / secondLength : i % lists.size()].push_back(items[i]);
  }
  return lists;
}

}  // namespace lumora::CollectionExtension
