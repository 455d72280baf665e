#pragma once

#include <algorithm>
#include <iterator>

#include "platform/scene/random.h"

namespace lumora::IListExtensions {

// In place, with the run's random numbers.
template <class List>
void Shuffle(List& list) {
  const auto first = std::begin(list);
  const int count = static_cast<int>(std::size(list));
  for (int i = 0; i + 1 < count; ++i) std::iter_swap(first + i, first + Random::Range(i, count));
}

}  // namespace lumora::IListExtensions
