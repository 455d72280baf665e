#pragma once

#include <string>
#include <vector>

#include "platform/base/coins.h"
#include "platform/base/json.h"

// The elements of an answer's array, read as leniently as `JsonWrapper` reads members. Anything but
// an array gives an empty list.
namespace lumora {

std::vector<int> ReadInts(const Json& array);
std::vector<Coins> ReadAmounts(const Json& array);
std::vector<std::string> ReadTexts(const Json& array);

}  // namespace lumora
