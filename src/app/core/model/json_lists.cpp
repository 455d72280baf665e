/*
 * Converts JSON arrays element by element; each element yields one entry in the same order, so an
 * index into the array also fits the list.
 */
#include "app/core/model/json_lists.h"

#include "framework/json/json_wrapper.h"

namespace lumora {

std::vector<int> ReadInts(const Json& array) {
  std::vector<int> numbers;
  for (const Json& item : array.Items()) numbers.push_back(JsonWrapper::GetInt(item));
  return numbers;
}

std::vector<Coins> ReadAmounts(const Json& array) {
  std::vector<Coins> amounts;
  for (const Json& item : array.Items()) amounts.push_back(JsonWrapper::GetULong(item));
  return amounts;
}

std::vector<std::string> ReadTexts(const Json& array) {
  std::vector<std::string> texts;
  for (const Json& item : array.Items()) {
    // A bare number is dumped as text, so 12 becomes "12".
    texts.push_back(item.IsNumber() ? item.Dump() : item.AsString());
  }
  return texts;
}

}  // namespace lumora
