/*
 * Finds the members of an enumeration by value or by name and lists them as text.
 */
#include "app/framework/extensions/enum_collection.h"

#include "app/framework/extensions/collection_extension.h"

namespace lumora {

std::string EnumModel::ToString() const { return fmt::format("{}({}) ", Name, Value); }

EnumCollection::EnumCollection(std::vector<EnumModel> models) : _enumArr(std::move(models)) {
  // Starting from 0, the highest value stays 0 for an empty or all-negative enumeration, and
  // `ToNamesArray` then still has one entry.
  for (const EnumModel& model : _enumArr) _highestValue = std::max(_highestValue, model.Value);
}

const EnumModel* EnumCollection::FindEnumByIndex(int value) const {
  for (const EnumModel& model : _enumArr) {
    // The pointer leads into this collection and must not outlive it.
    if (model.Value == value) return &model;
  }
  return nullptr;
}

int EnumCollection::IndexOfName(std::string_view name) const {
  for (int i = 0; i < Length(); ++i) {
    if (_enumArr[i].Name == name) return i;
  }
  return -1;
}

std::string EnumCollection::ToEachString() const {
  return CollectionExtension::ToEachString(_enumArr, ", ");
}

std::vector<std::string> EnumCollection::ToNamesArray() const {
  // Gaps stay as empty names: the values 1 and 4 give five entries, of which 0, 2 and 3 are empty.
  std::vector<std::string> names(static_cast<size_t>(_highestValue) + 1);
  for (const EnumModel& model : _enumArr) {
    if (model.Value >= 0) names[model.Value] = model.Name;
  }
  return names;
}

}  // namespace lumora
