#pragma once

#include <optional>
#include <vector>

namespace lumora {

// None for an index outside the list.
template <class T>
std::optional<T> ElementAt(const std::vector<T>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return std::nullopt;
  return list[static_cast<size_t>(index)];
}

}  // namespace lumora
