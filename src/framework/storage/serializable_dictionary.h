#pragma once

#include <functional>
#include <map>

namespace lumora {

// A map that can be a field. A template writes it as an object, and copies of a node keep it.
template <class TKey, class TValue>
using SerializableDictionary = std::map<TKey, TValue, std::less<>>;

}  // namespace lumora
